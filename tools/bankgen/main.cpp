// Builds the sample question bank into the folder given as the only argument.
#include "bank.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bankgen <program folder>\n");
        return 2;
    }
    bankgen::Bank bank;
    bank.programDir = QString::fromLocal8Bit(argv[1]);
    return bankgen::writeAll(bank) ? 0 : 1;
}
