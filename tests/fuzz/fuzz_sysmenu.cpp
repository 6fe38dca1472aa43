// The context-menu text file sMenu.sys: any bytes; the menus of every family
// and menu digit read from it as the workspace reads them, and a click on
// every group's items judged against a step record made of the first line.
#include "fuzzsupport.h"

#include "base/textfile.h"
#include "workspace/sysmenu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray in = fuzz::bytes(data, size);
    const QString path = fuzz::writeFile(QStringLiteral("sMenu.sys"), in);
    const QStringList lines = textfile::splitLines(textfile::decodeGbk(in));

    for (const QString &line : lines.mid(0, 64)) {
        const QStringList items = sysmenu::splitItems(line);
        FUZZ_CHECK(!items.isEmpty() && items.size() <= sysmenu::kItemsPerGroup);
    }
    const StepRecord step(lines.value(0));
    const int stepCode = sysmenu::menuCode(step);
    for (const int code : {0, 3000, 3419, 4000, 5999, 6123, 7000, -3000, stepCode}) {
        FUZZ_CHECK(sysmenu::family(code) >= 0 && sysmenu::family(code) <= 4);
        for (int menuNo = -1; menuNo <= 10; ++menuNo) {
            FUZZ_CHECK(sysmenu::firstLine(code, menuNo) >= 1);
            const sysmenu::Menu menu = sysmenu::readMenu(path, code, menuNo);
            for (const sysmenu::Group &g : menu.groups) {
                FUZZ_CHECK(g.items.size() <= sysmenu::kItemsPerGroup);
                if (!g.shown) FUZZ_CHECK(g.items.isEmpty() && g.header.isEmpty());
                if (!g.cascade) FUZZ_CHECK(g.header.isEmpty());
            }
        }
    }
    const sysmenu::Menu block = sysmenu::menuFromBlock(lines.mid(0, sysmenu::kBlockLines));
    for (int g = 0; g <= sysmenu::kGroupCount + 1; ++g) {
        const int count = g >= 1 && g <= sysmenu::kGroupCount ? int(block.groups[size_t(g - 1)].items.size()) : 1;
        for (int element = -1; element <= count; ++element)
            for (int menuNo : {-1, 0, 1, 9}) sysmenu::itemClicked(step, menuNo, g, element);
    }
    return 0;
}
