/*
 * Logs key releases and focus changes at debug level. One event filter on the application sees
 * releases on their way to their receivers, and a connection to focusObjectChanged writes the
 * focused item as a path of names. The filter consumes nothing.
 */
#include "app/input_log.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QStringList>
#include <QWindow>

Q_LOGGING_CATEGORY(inputLog, "lumaro.input", QtWarningMsg)

namespace {

// The objectNames from the window down to the item, as "a/b/c", and the
// item's type where it has no name (a view's cell): "a/b/<CardLiveItem>".
QString namePath(const QObject *focused)
{
    // A null focus object, or one that is no Qt Quick item, fails the cast.
    const auto *item = qobject_cast<const QQuickItem *>(focused);
    if (!item)
        return QStringLiteral("none");
    QStringList names;
    if (item->objectName().isEmpty()) {
        const QString type = QString::fromLatin1(item->metaObject()->className());
        // CardLiveItem_QMLTYPE_12 becomes CardLiveItem. Without "_QML", indexOf gives -1, and
        // left(-1) keeps the whole name.
        names.append(u'<' + type.left(type.indexOf(QLatin1String("_QML"))) + u'>');
    }
    // Climbs the visual parents and prepends, so the outermost name ends up first; unnamed items
    // in between are skipped.
    for (; item; item = item->parentItem())
        if (!item->objectName().isEmpty())
            names.prepend(item->objectName());
    return names.join(u'/');
}

} // namespace

InputLog::InputLog(QGuiApplication &application) : QObject(&application)
{
    application.installEventFilter(this);
    connect(&application, &QGuiApplication::focusObjectChanged, this,
            [](QObject *focused) { qCDebug(inputLog).noquote() << "Focus" << namePath(focused); });
}

bool InputLog::wanted()
{
    return inputLog().isDebugEnabled();
}

bool InputLog::eventFilter(QObject *watched, QEvent *event)
{
    // The window gets the key before its items do. Counting only the window's event keeps one
    // release from being logged again for each item it reaches.
    if (event->type() == QEvent::KeyRelease && watched->isWindowType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key also sends repeated releases; only the real one is logged.
        if (!key->isAutoRepeat())
            qCDebug(inputLog).noquote()
                << "Key" << QKeySequence(key->key()).toString(QKeySequence::PortableText);
    }
    return QObject::eventFilter(watched, event);
}
