/*
 * Judges the keyboard focus by what shows on the screen. walkKeys() sends one key at a time and
 * asks unseenFocus() after each, stopping at the first fault. unseenFocus() checks in turn that a
 * control has the focus, that it lies in the window, that its chain of parents lets it show, and
 * that it bears a mark. Both return an empty string when nothing is wrong.
 */
#include "support/focus_walk.h"

#include "support/app_window.h"

#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QRectF sceneRectOf(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString describe(const QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    const QString type = QString::fromLatin1(item->metaObject()->className());
    return item->objectName().isEmpty() ? type
                                        : type + QStringLiteral(" \"") + item->objectName() + u'"';
}

bool showsMark(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    // The mark may sit at any depth below the control; an invisible item ends the search of its
    // branch.
    if (item->objectName() == QLatin1String("focusMark") && item->property("marked").toBool())
        return true;
    for (const QQuickItem *child : item->childItems())
        if (showsMark(child))
            return true;
    return false;
}

bool isHighlighted(const QQuickItem *item)
{
    if (item->inherits("QQuickTextInput") && !item->property("readOnly").toBool())
        return item->property("cursorVisible").toBool();
    return showsMark(item);
}

QString keyName(Qt::Key key)
{
    // Drops the four characters of "Key_", so Key_Down becomes "Down".
    return QString::fromLatin1(QMetaEnum::fromType<Qt::Key>().valueToKey(key)).mid(4);
}

} // namespace

QString unseenFocus(const AppWindow &app)
{
    QQuickItem *focused = app.focusedItem();
    if (!focused || focused == app.window()->contentItem() ||
        focused->property("navigationRoot").toBool())
        return QStringLiteral("no control has the focus (") + describe(focused) + u')';
    const QRectF rect = sceneRectOf(focused);
    // Only the centre counts here and for clipping, so a control that is partly cut off still
    // passes.
    const QPointF centre = rect.center();
    if (!QRectF(QPointF(0, 0), app.window()->size()).contains(centre))
        return describe(focused) + QStringLiteral(" lies outside the window");
    for (const QQuickItem *item = focused; item; item = item->parentItem()) {
        // isVisible() already takes the parents into account, but opacity() is the item's own
        // value, so a transparent parent is found only by climbing.
        if (!item->isVisible() || item->opacity() <= 0)
            return describe(focused) + QStringLiteral(" is hidden by ") + describe(item);
        if (item != focused && item->clip() && !sceneRectOf(item).contains(centre))
            return describe(focused) + QStringLiteral(" is clipped away by ") + describe(item);
    }
    if (!isHighlighted(focused))
        return describe(focused) + QStringLiteral(" shows no focus mark");
    return {};
}

QString walkKeys(AppWindow &app, const QList<Qt::Key> &keys)
{
    QStringList steps;
    for (const Qt::Key key : keys) {
        app.key(key);
        steps.append(keyName(key));
        if (const QString fault = unseenFocus(app); !fault.isEmpty())
            return steps.join(u' ') + QStringLiteral(": ") + fault;
    }
    return {};
}
