/*
 * Captures the error protocol's reports while one object lives: construction routes every report
 * into reports, and destruction sets the reporter to null rather than restoring any earlier one.
 */
#pragma once
// Collects the reports of the error protocol during one test.
#include "base/errorhook.h"

#include <QList>
#include <QString>

struct ReportCapture {
    struct Report {
        QString tag;
        int32_t number;
        QString text;
    };
    QList<Report> reports;
    ReportCapture()
    {
        errorhook::setReporter([this](const QString &tag, int32_t n, const QString &text) {
            reports.append({tag, n, text});
        });
    }
    ~ReportCapture() { errorhook::setReporter(nullptr); }
    int count(const QString &tag) const
    {
        int n = 0;
        // Counts only exact tag matches; gives zero when nothing with that tag was reported.
        for (const auto &r : reports) n += r.tag == tag;
        return n;
    }
};
