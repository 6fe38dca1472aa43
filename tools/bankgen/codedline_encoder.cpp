#include "codedline_encoder.h"

#include "shell/codedline.h"

#include <QStringEncoder>

namespace bankgen {

QString encodeCodedLine(const QString &text, bool *ok)
{
    bool allOk = true;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Surrogate pairs have no code page 936 form.
        if (text[i].isSurrogate()) {
            allOk = false;
            continue;
        }
        QStringEncoder enc("GBK");
        const QByteArray b = enc.encode(QStringView(text).mid(i, 1));
        if (enc.hasError() || b.isEmpty() || b.size() > 2 || (b.size() == 1 && b[0] == '?' && text[i] != u'?')) {
            allOk = false;
            continue;
        }
        int code = uchar(b[0]);
        if (b.size() == 2) code = code * 256 + uchar(b[1]);
        if (code == 0) {   // no group stands for the null character
            allOk = false;
            continue;
        }
        // Alternate the two offsets, so both halves of the format are in use.
        const int offset = (out.size() / codedline::kGroupWidth) % 2 ? codedline::kOffsetHigh : codedline::kOffsetLow;
        out += QStringLiteral("%1").arg(code + offset, codedline::kGroupWidth, 10, QLatin1Char('0'));
    }
    if (ok) *ok = allOk;
    return out;
}

QStringList encodeCodedLines(const QStringList &lines, bool *ok)
{
    bool allOk = true;
    QStringList out;
    for (const QString &l : lines) {
        bool lineOk = true;
        out << encodeCodedLine(l, &lineOk);
        allOk = allOk && lineOk;
    }
    if (ok) *ok = allOk;
    return out;
}

}  // namespace bankgen
