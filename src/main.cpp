/*
 * Links in the static LumaroPlugin QML plugin and makes runLumaro's result the exit code.
 */
#include "app/startup.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

int main(int argc, char *argv[])
{
    return runLumaro(argc, argv);
}
