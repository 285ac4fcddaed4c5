/*
 * Registers the font files with Qt's font database. The first call tries every file and keeps the
 * result in a function static, so later calls return the same answer and a missing file is not
 * tried again.
 */
#include "app/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>

namespace {

constexpr const char *kRobotoDir = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF";

bool addFont(const QString &path)
{
    // Qt gives -1 for a file it cannot load, and an id from 0 up otherwise.
    if (QFontDatabase::addApplicationFont(path) >= 0)
        return true;
    qWarning("Font not found: %s", qPrintable(path));
    return false;
}

} // namespace

bool loadApplicationFonts()
{
    static const bool loaded = [] {
        // Results are joined with &=, which does not short-circuit: after a missing file the
        // others are still registered.
        bool complete = true;
        const QDir roboto(QString::fromLatin1(kRobotoDir));
        for (const char *style : {"Regular", "Bold", "Medium", "Light", "Thin", "Black"})
            complete &=
                addFont(roboto.filePath(QStringLiteral("Roboto-%1.ttf").arg(QLatin1String(style))));
        // Built into the executable, which then runs wherever it is installed.
        const QDir icons(QStringLiteral(":/Lumaro/fonts"));
        complete &= addFont(icons.filePath(QStringLiteral("fa-solid-900.ttf")));
        complete &= addFont(icons.filePath(QStringLiteral("fa-regular-400.ttf")));
        return complete;
    }();
    return loaded;
}
