#include "Version.h"
#include "app/Registration.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", ORVIA_PRODUCT_NAME, ORVIA_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvia"));
    QCoreApplication::setOrganizationName(QStringLiteral("Karvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVIA_VERSION));
    orvia::app::registerAll();
    return 0;
}
