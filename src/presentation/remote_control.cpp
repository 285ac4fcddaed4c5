#include "presentation/remote_control.h"

#include "presentation/spatial_navigation.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// ListView.Contain and GridView.Contain: the cell wholly in sight, moving the
// view no more than needed.
constexpr int kPositionContain = 4;

// A place the focus can move to. Cells of a list or grid are reached through
// their view, by index: views create only the cells in sight.
struct FocusTarget
{
    QQuickItem *item = nullptr;
    QQuickItem *view = nullptr;
    QRectF sceneRect;
};

QRectF sceneRectOf(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool isItemView(const QQuickItem *item)
{
    return item->inherits("QQuickItemView");
}

QQuickItem *contentItemOf(const QQuickItem *flickable)
{
    return flickable->property("contentItem").value<QQuickItem *>();
}

std::optional<FocusDirection> directionOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return FocusDirection::Left;
    case Qt::Key_Right:
        return FocusDirection::Right;
    case Qt::Key_Up:
        return FocusDirection::Up;
    case Qt::Key_Down:
        return FocusDirection::Down;
    default:
        return std::nullopt;
    }
}

std::optional<PageMove> pageMoveOf(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        return PageMove::PageUp;
    case Qt::Key_PageDown:
        return PageMove::PageDown;
    case Qt::Key_Home:
        return PageMove::First;
    case Qt::Key_End:
        return PageMove::Last;
    default:
        return std::nullopt;
    }
}

// The cells of a list or grid that one screenful shows, whole rows only.
int pageSizeOf(const QQuickItem *view)
{
    // A grid has cells of one size; a list's rows are told by its current one.
    const qreal cellWidth = view->property("cellWidth").toReal();
    qreal rowHeight = view->property("cellHeight").toReal();
    int columns = 1;
    if (cellWidth > 0)
        columns = std::max(1, int(std::floor(view->width() / cellWidth + 1e-3)));
    if (rowHeight <= 0) {
        const auto *current = view->property("currentItem").value<QQuickItem *>();
        rowHeight = current ? current->height() + view->property("spacing").toReal() : 0;
    }
    const int rows = rowHeight > 0 ? int(view->height() / rowHeight) : 1;
    return std::max(1, rows) * columns;
}

// The header and footer of a list or grid: they scroll with the cells but are
// not cells, so their controls are reached by geometry like any other.
std::array<QQuickItem *, 2> edgesOf(const QQuickItem *view)
{
    return {view->property("headerItem").value<QQuickItem *>(),
            view->property("footerItem").value<QQuickItem *>()};
}

// The header or footer of a list or grid that holds the item, if any.
QQuickItem *viewEdgeHolding(QQuickItem *item)
{
    for (; item && item->parentItem(); item = item->parentItem()) {
        QQuickItem *view = item->parentItem()->parentItem();
        if (view && isItemView(view) && std::ranges::count(edgesOf(view), item) > 0)
            return item;
    }
    return nullptr;
}

// The part of the item a user can see once it has the focus: inside the window
// and every ancestor that clips (a scrolled area scrolls it into sight);
// empty when it or an ancestor is hidden or transparent.
QRectF shownRectOf(const QQuickItem *item)
{
    if (!item->isVisible() || item->opacity() <= 0 || item->width() <= 0 || item->height() <= 0 ||
        !item->window())
        return {};
    QRectF shown = sceneRectOf(item);
    for (const QQuickItem *at = item->parentItem(); at && !shown.isEmpty(); at = at->parentItem()) {
        if (at->opacity() <= 0)
            return {};
        if (at->inherits("QQuickFlickable"))
            shown = sceneRectOf(at);
        else if (at->clip())
            shown &= sceneRectOf(at);
    }
    return shown & QRectF(QPointF(0, 0), item->window()->size());
}

// The cells of a view in sight that the focus can sit on (a guide's rows,
// which take no focus, are no stops).
std::vector<QQuickItem *> stopCellsOf(const QQuickItem *view)
{
    std::vector<QQuickItem *> cells;
    QQuickItem *content = contentItemOf(view);
    if (!content)
        return cells;
    const auto *highlight = view->property("highlightItem").value<QQuickItem *>();
    const std::array<QQuickItem *, 2> edges = edgesOf(view);
    const QRectF visibleArea = sceneRectOf(view);
    for (QQuickItem *cell : content->childItems()) {
        if (cell != highlight && std::ranges::count(edges, cell) == 0 && cell->isEnabled() &&
            cell->activeFocusOnTab() && !shownRectOf(cell).isEmpty() &&
            sceneRectOf(cell).intersects(visibleArea))
            cells.push_back(cell);
    }
    return cells;
}

// The cell of a list or grid that holds the item, if any.
QQuickItem *viewCellHolding(QQuickItem *item)
{
    for (; item && item->parentItem(); item = item->parentItem()) {
        QQuickItem *view = item->parentItem()->parentItem();
        if (view && isItemView(view) && contentItemOf(view) == item->parentItem())
            return std::ranges::count(edgesOf(view), item) > 0 ? nullptr : item;
    }
    return nullptr;
}

// Whether the cell has a neighbour in its own row towards the direction: a
// view would otherwise move on to the next row's first cell.
bool hasCellBeside(QQuickItem *cell, FocusDirection direction)
{
    const QRectF from = sceneRectOf(cell);
    for (QQuickItem *other : stopCellsOf(cell->parentItem()->parentItem())) {
        const QRectF to = sceneRectOf(other);
        const bool sameRow = to.bottom() > from.top() && to.top() < from.bottom();
        const bool ahead = direction == FocusDirection::Right ? to.left() >= from.right() - 1
                                                              : to.right() <= from.left() + 1;
        if (other != cell && sameRow && ahead)
            return true;
    }
    return false;
}

void addViewCells(QQuickItem *view, std::vector<FocusTarget> &targets)
{
    for (QQuickItem *cell : stopCellsOf(view))
        targets.push_back({cell, view, sceneRectOf(cell)});
}

void collectTargets(QQuickItem *parent, const QQuickItem *origin,
                    std::vector<FocusTarget> &targets);

void collectTarget(QQuickItem *item, const QQuickItem *origin, std::vector<FocusTarget> &targets)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (isItemView(item)) {
        bool originInEdge = false;
        for (QQuickItem *edge : edgesOf(item)) {
            if (!edge)
                continue;
            originInEdge =
                originInEdge || (origin && (edge == origin || edge->isAncestorOf(origin)));
            collectTarget(edge, origin, targets);
        }
        // Inside its own view the focus moves from cell to cell by index; the
        // view lets the key through only at its edges.
        if (!origin || !item->isAncestorOf(origin) || originInEdge)
            addViewCells(item, targets);
    } else if (item->activeFocusOnTab()) {
        if (item != origin && (!origin || !item->isAncestorOf(origin)) &&
            !shownRectOf(item).isEmpty())
            targets.push_back({item, nullptr, sceneRectOf(item)});
    } else {
        collectTargets(item, origin, targets);
    }
}

void collectTargets(QQuickItem *parent, const QQuickItem *origin, std::vector<FocusTarget> &targets)
{
    for (QQuickItem *child : parent->childItems())
        collectTarget(child, origin, targets);
}

std::vector<QRectF> rectsOf(const std::vector<FocusTarget> &targets)
{
    std::vector<QRectF> rects;
    rects.reserve(targets.size());
    for (const FocusTarget &target : targets)
        rects.push_back(target.sceneRect);
    return rects;
}

// Scrolls every enclosing flickable so that the item is fully in sight (a
// list's or grid's header or footer too: cells are positioned by their view).
void scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->inherits("QQuickFlickable"))
            continue;
        QQuickItem *content = contentItemOf(ancestor);
        if (!content)
            continue;
        const QRectF rect =
            content->mapRectFromItem(item, QRectF(0, 0, item->width(), item->height()));
        const qreal y = ancestor->property("contentY").toReal();
        if (rect.top() < y)
            ancestor->setProperty("contentY", rect.top());
        else if (rect.bottom() > y + ancestor->height())
            ancestor->setProperty("contentY", rect.bottom() - ancestor->height());
        const qreal x = ancestor->property("contentX").toReal();
        if (rect.left() < x)
            ancestor->setProperty("contentX", rect.left());
        else if (rect.right() > x + ancestor->width())
            ancestor->setProperty("contentX", rect.right() - ancestor->width());
    }
}

void focusTarget(const FocusTarget &target)
{
    if (!target.view) {
        target.item->forceActiveFocus(Qt::OtherFocusReason);
        scrollIntoView(target.item);
        return;
    }
    QQuickItem *content = contentItemOf(target.view);
    const QPointF centre = content->mapFromItem(
        target.item, QPointF(target.item->width() / 2, target.item->height() / 2));
    int index = -1;
    QMetaObject::invokeMethod(target.view, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, centre.x()), Q_ARG(qreal, centre.y()));
    if (index >= 0)
        target.view->setProperty("currentIndex", index);
    target.view->forceActiveFocus(Qt::OtherFocusReason);
    // The view gives the focus back to whatever had it inside the view (its
    // header, say) unless the current cell takes it.
    if (auto *current = target.view->property("currentItem").value<QQuickItem *>())
        current->forceActiveFocus(Qt::OtherFocusReason);
    scrollIntoView(target.view);
}

// The control that the select key presses: the focused item or its nearest
// ancestor that is a button or declares an activate() function.
bool activate(QQuickItem *item, const QQuickItem *stop)
{
    for (; item && item != stop; item = item->parentItem()) {
        if (item->metaObject()->indexOfMethod("activate()") >= 0)
            return QMetaObject::invokeMethod(item, "activate");
        if (item->inherits("QQuickAbstractButton")) {
            // The path of Qt's own key click: checkable buttons toggle,
            // clicked is emitted once.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                              QStringLiteral(" "));
            QCoreApplication::sendEvent(item, &press);
            QCoreApplication::sendEvent(item, &release);
            return true;
        }
    }
    return false;
}

} // namespace

RemoteControl::RemoteControl(QQuickItem *parent) : QQuickItem(parent)
{
    m_refocus.setSingleShot(true);
    m_refocus.setInterval(0);
    connect(&m_refocus, &QTimer::timeout, this, &RemoteControl::refocusIfLost);
}

RemoteControl::~RemoteControl()
{
    watchWindow(nullptr);
}

void RemoteControl::setCurrentScreen(QQuickItem *screen)
{
    if (m_currentScreen == screen)
        return;
    m_currentScreen = screen;
    emit currentScreenChanged();
}

void RemoteControl::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange)
        watchWindow(value.window);
    QQuickItem::itemChange(change, value);
}

void RemoteControl::watchWindow(QQuickWindow *window)
{
    if (m_watchedRoot)
        m_watchedRoot->removeEventFilter(this);
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    if (m_watchedWindow)
        disconnect(m_watchedWindow, nullptr, this, nullptr);
    m_watchedWindow = window;
    m_watchedRoot = window ? window->contentItem() : nullptr;
    if (window)
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &RemoteControl::followFocus);
    // Key presses reach the window's root item only after every item between
    // it and the focused one has let them pass.
    if (m_watchedRoot)
        m_watchedRoot->installEventFilter(this);
    if (m_watchedWindow)
        m_watchedWindow->installEventFilter(this);
}

bool RemoteControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QQuickItem::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_watchedWindow) {
        // A popup keeps every key that reaches it from its items: watch the
        // focused popup too, where the keys its items let pass arrive. A
        // list's or grid's header or footer would hand the arrows on to its
        // view, which moves its current cell: watch it too.
        QQuickItem *focused = m_watchedWindow->activeFocusItem();
        for (QQuickItem *item = focused; item; item = item->parentItem())
            if (item->inherits("QQuickPopupItem"))
                item->installEventFilter(this);
        if (QQuickItem *edge = viewEdgeHolding(focused))
            edge->installEventFilter(this);
        // At a row's end a view's own move would wrap to the next row: the
        // focus leaves the view instead, or stays.
        const std::optional<FocusDirection> direction = directionOf(key->key());
        QQuickItem *cell = viewCellHolding(focused);
        if (cell && !(key->modifiers() & ~Qt::KeypadModifier) &&
            (direction == FocusDirection::Left || direction == FocusDirection::Right) &&
            !hasCellBeside(cell, *direction)) {
            moveFocus(key->key());
            return true;
        }
        return false;
    }
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const bool inPopup = watched != m_watchedRoot;
    if (inPopup && !watched->inherits("QQuickPopupItem")) {
        // A view's header or footer: the arrows its controls let pass move
        // the focus by geometry, never the view's current cell.
        auto *edge = qobject_cast<QQuickItem *>(watched);
        if (!edge || !directionOf(key->key()) || viewEdgeHolding(edge) != edge)
            return false;
        moveFocus(key->key());
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Select:
        if (!key->isAutoRepeat())
            activateFocused();
        return true;
    case Qt::Key_Escape:
        // A popup closes itself on Escape, as its close policy says.
        if (inPopup)
            return false;
        Q_FALLTHROUGH();
    case Qt::Key_Back:
        if (!key->isAutoRepeat())
            emit backRequested();
        return true;
    default:
        if (directionOf(key->key()))
            return moveFocus(key->key());
        if (const std::optional<PageMove> move = pageMoveOf(key->key()))
            return pageFocusedView(*move);
        return false;
    }
}

QQuickItem *RemoteControl::navigationRoot(QQuickItem *from) const
{
    for (QQuickItem *item = from; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem") || item->property("navigationRoot").toBool())
            return item;
    }
    if (m_currentScreen)
        return m_currentScreen;
    return window() ? window()->contentItem() : nullptr;
}

bool RemoteControl::moveFocus(int key)
{
    const std::optional<FocusDirection> direction = directionOf(key);
    if (!direction || !window())
        return false;
    QQuickItem *focused = window()->activeFocusItem();
    if (focused == window()->contentItem())
        focused = nullptr;
    QQuickItem *root = navigationRoot(focused);
    if (!root)
        return false;
    // A screen that has the focus without any of its controls counts as none.
    if (focused == root || (focused && !root->isAncestorOf(focused)))
        focused = nullptr;

    std::vector<FocusTarget> targets;
    collectTargets(root, focused, targets);
    const std::vector<QRectF> rects = rectsOf(targets);

    // Without a focused control the first press enters the screen at its
    // top-left corner.
    const QRectF origin =
        focused ? sceneRectOf(focused)
                : QRectF(sceneRectOf(root).topLeft(), QSizeF(0, 0)).adjusted(-1, -1, -1, -1);
    const std::optional<qsizetype> next =
        nearestInDirection(origin, rects, focused ? *direction : FocusDirection::Down);
    if (!next)
        return false;
    focusTarget(targets[size_t(*next)]);
    return true;
}

bool RemoteControl::pageFocusedView(PageMove move)
{
    QQuickItem *cell = window() ? viewCellHolding(window()->activeFocusItem()) : nullptr;
    if (!cell)
        return false;
    QQuickItem *view = cell->parentItem()->parentItem();
    const int index = pagedIndex(view->property("currentIndex").toInt(),
                                 view->property("count").toInt(), pageSizeOf(view), move);
    if (index < 0)
        return false;
    view->setProperty("currentIndex", index);
    // The first and last cells come with the view's header or footer.
    if (move == PageMove::First)
        QMetaObject::invokeMethod(view, "positionViewAtBeginning");
    else if (move == PageMove::Last)
        QMetaObject::invokeMethod(view, "positionViewAtEnd");
    else
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, kPositionContain));
    if (auto *current = view->property("currentItem").value<QQuickItem *>())
        current->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

bool RemoteControl::activateFocused()
{
    if (!window())
        return false;
    QQuickItem *focused = window()->activeFocusItem();
    return activate(focused, window()->contentItem());
}

bool RemoteControl::isLost(QQuickItem *item) const
{
    if (!item || item == m_watchedRoot || !item->isEnabled() || shownRectOf(item).isEmpty())
        return true;
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (at->activeFocusOnTab())
            return false;
    return !viewCellHolding(item);
}

void RemoteControl::followFocus()
{
    QQuickItem *focused = m_watchedWindow ? m_watchedWindow->activeFocusItem() : nullptr;
    if (m_focused && m_focused != focused)
        disconnect(m_focused, nullptr, this, nullptr);
    if (!isLost(focused)) {
        if (m_focused != focused) {
            // Hiding an item does not always take the focus from it.
            connect(focused, &QQuickItem::visibleChanged, this, &RemoteControl::followFocus);
            connect(focused, &QQuickItem::enabledChanged, this, &RemoteControl::followFocus);
            // Nor does the window always tell of the focus that a deleted item took along.
            connect(focused, &QObject::destroyed, &m_refocus, qOverload<>(&QTimer::start));
        }
        m_focused = focused;
        m_focusedRect = sceneRectOf(focused);
        m_focusedRoot = navigationRoot(focused);
        return;
    }
    m_lostFrom = m_focused;
    m_focused = nullptr;
    m_refocus.start();
}

// The focused control went away (closed, hidden, filtered out) while its
// screen or popup stays: the nearest control left takes the focus.
void RemoteControl::refocusIfLost()
{
    QQuickItem *focused = m_watchedWindow ? m_watchedWindow->activeFocusItem() : nullptr;
    QQuickItem *root = m_focusedRoot;
    // A closed dialog leaves its screen to find the nearest control.
    if (root && root->inherits("QQuickPopupItem") && !root->isVisible())
        root = m_currentScreen;
    // A screen may hand the focus to a key handler of its own on purpose: only
    // a control that went away leaves the focus lost.
    const bool gone = !m_lostFrom || !m_lostFrom->isEnabled() || shownRectOf(m_lostFrom).isEmpty();
    if (!gone || !isLost(focused) || !root || !root->isVisible() ||
        root->property("leaving").toBool() ||
        (focused && focused != m_watchedRoot && focused != root && !root->isAncestorOf(focused)))
        return;
    if (!root->inherits("QQuickPopupItem") && root != m_currentScreen)
        return;
    std::vector<FocusTarget> targets;
    collectTargets(root, nullptr, targets);
    const std::vector<QRectF> rects = rectsOf(targets);
    if (const std::optional<qsizetype> next = nearestAround(m_focusedRect, rects))
        focusTarget(targets[size_t(*next)]);
}
