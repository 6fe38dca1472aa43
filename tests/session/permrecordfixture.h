#pragma once
// The record fixture without root's way round file modes, so a read-only
// folder or file holds for the program as it does for a candidate. Include it
// only in a test program whose every test may run so.
#include "recordfixture.h"
#include "testutil.h"

#include <QFile>
#include <linux/capability.h>
#include <sys/stat.h>

inline const bool gCapabilitiesDropped = testutil::dropCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});

inline void chmodTo(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

class PermRecordFixture : public RecordFixture {
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        ASSERT_TRUE(gCapabilitiesDropped);
    }
};
