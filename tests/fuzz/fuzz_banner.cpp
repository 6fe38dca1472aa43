// The home banner (ksdata 170100): any bytes, its lines read as the home
// screen reads them: the caption, its colour and its link.
#include "fuzzsupport.h"

#include "base/bankfiles.h"
#include "base/codes.h"
#include "base/textfile.h"
#include "base/vbtext.h"
#include "home/homerules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QString app = fuzz::dir();
    const QString path = bankfiles::ksDataFile(app, filenum::kBanner);
    fuzz::writeFile(path.mid(app.size() + 1), fuzz::bytes(data, size));

    QStringList banner = textfile::readLines(path).value_or(QStringList());
    while (banner.size() < 3) banner.append(QString());

    // Every "◎" becomes a line break and nothing else is added.
    const QString caption = home::bannerCaption(banner[0]);
    FUZZ_CHECK(!caption.contains(QStringLiteral("◎")));
    FUZZ_CHECK(caption.count(QStringLiteral("\r\n")) >= banner[0].count(QStringLiteral("◎")));
    FUZZ_CHECK(caption.size() <= banner[0].size() * 2);
    FUZZ_CHECK(!caption.startsWith(u' ') && !caption.endsWith(u' '));

    vb::CLng(vb::Val(banner[1]));
    for (const QString &line : banner.mid(0, 8))
        if (home::linkSwitchOn(line)) FUZZ_CHECK(line.contains(QStringLiteral("2099")));
    return 0;
}
