// Builds the sample question bank into the folder given as the only argument.
#include "bank.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: bankgen <program folder> [<sample update server folder>]\n");
        return 2;
    }
    bankgen::Bank bank;
    bank.programDir = QString::fromLocal8Bit(argv[1]);
    bool ok = bankgen::writeAll(bank);
    if (argc == 3) ok = bankgen::writeUpdateServer(bank, QString::fromLocal8Bit(argv[2])) && ok;
    return ok ? 0 : 1;
}
