pragma Singleton
import QtQuick
import QtQuick.Controls

// Screen navigation over the window's StackView: named routes (each opening
// builds a new screen), direct pushes with arguments, results handed back to
// the screen below, the back request that a screen may refuse, and the focus
// a screen had when it shows again.
QtObject {
    id: navigator

    property StackView stack: null
    // Route name -> Component.
    property var routes: ({})

    // One entry per screen on the stack, bottom first: the action that takes
    // its result and the focus it had when covered.
    property var _entries: []
    property var _dialogs: []

    // A named route was asked for that the table does not hold.
    signal routeMissing(string route)
    // A named route is about to open.
    signal routeOpened(string route)

    // Opens a named route on top of the current screen.
    function pushNamed(route: string, args): Item {
        return navigator.push(navigator._route(route), args, null);
    }

    // Opens a screen on top of the current one. `onResult` receives what the
    // screen hands back when it closes (undefined for a plain back).
    function push(screen, args, onResult): Item {
        if (!screen)
            return null;
        const below = navigator.stack.currentItem;
        if (below && navigator._entries.length > 0) {
            const window = navigator.stack.Window.window;
            navigator._entries[navigator._entries.length - 1].focus = window ? window.activeFocusItem : null;
        }
        const item = navigator.stack.push(screen, args || {});
        navigator._entries.push({
                "item": item,
                "onResult": onResult,
                "focus": null
            });
        if (item)
            item.forceActiveFocus();
        return item;
    }

    // Replaces the current screen by a named route; the new screen hands its
    // result to whoever waited for the old one. With `from`, only while that
    // screen is still the current one.
    function replaceNamed(route: string, args, from): Item {
        if (from && !navigator.isActive(from))
            return null;
        const component = navigator._route(route);
        if (!component || navigator._entries.length === 0)
            return component ? navigator.push(component, args, null) : null;
        const entry = navigator._entries.pop();
        navigator._markLeaving(entry.item);
        const item = navigator.stack.replace(component, args || {});
        navigator._entries.push({
                "item": item,
                "onResult": entry.onResult,
                "focus": null
            });
        if (item)
            item.forceActiveFocus();
        return item;
    }

    // Closes every screen and dialog, then opens a named route.
    function clearAndOpen(route: string, args): Item {
        const component = navigator._route(route);
        if (!component)
            return null;
        navigator._closeDialogs();
        for (const entry of navigator._entries)
            navigator._markLeaving(entry.item);
        navigator._entries = [];
        navigator.stack.clear(StackView.Immediate);
        return navigator.push(component, args, null);
    }

    // Makes a named route the only screen, as clearAndOpen, but only while
    // `from` is still the current screen.
    function openRoot(route: string, from): Item {
        return navigator.isActive(from) ? navigator.clearAndOpen(route, {}) : null;
    }

    // The back request: closes the top dialog, else asks the current screen
    // (the first one too: it may answer with a question of its own) and
    // closes it unless it refuses. The first screen stays.
    function back(): bool {
        const dialog = navigator._topDialog();
        if (dialog) {
            dialog.close();
            return true;
        }
        const top = navigator.stack ? navigator.stack.currentItem : null;
        if (!top)
            return false;
        if (navigator._refusesToClose(top))
            return false;
        return navigator._entries.length >= 2 && navigator.pop(undefined, top);
    }

    // Only some screens can refuse (willPop()); the stack holds them as plain
    // items, so the screen comes untyped.
    function _refusesToClose(screen): bool {
        return typeof screen.willPop === "function" && !screen.willPop();
    }

    // Closes the current screen, handing `result` to the screen that opened
    // it. With `from`, only while that screen is still the current one.
    function pop(result, from): bool {
        if (from && !navigator.isActive(from))
            return false;
        if (navigator._entries.length < 2)
            return false;
        const entry = navigator._entries.pop();
        navigator._markLeaving(entry.item);
        navigator.stack.pop();
        const below = navigator._entries[navigator._entries.length - 1];
        const control = navigator._canTakeFocus(below.focus, below.item) ? below.focus : navigator._firstControl(below.item);
        if (control)
            control.forceActiveFocus();
        else if (below.item)
            below.item.forceActiveFocus();
        below.focus = null;
        if (typeof entry.onResult === "function")
            entry.onResult(result);
        return true;
    }

    // True while the screen is on top and not being closed.
    function isActive(screen): bool {
        return !!navigator.stack && screen === navigator.stack.currentItem && !screen.leaving;
    }

    // Opens a dialog that the back request closes first.
    function openDialog(popup) {
        navigator._dialogs.push(popup);
        popup.open();
    }

    function _route(route: string) {
        const component = navigator.routes[route];
        // A route that is not built yet opens nothing; it is not a fault.
        if (!component)
            navigator.routeMissing(route);
        else
            navigator.routeOpened(route);
        return component;
    }

    // The saved item may have been destroyed (a deleted item reads as
    // without properties), hidden or moved out of its screen meanwhile.
    function _canTakeFocus(item, screen): bool {
        if (!item || item.visible !== true || item.enabled !== true)
            return false;
        for (let up = item; up; up = up.parent)
            if (up === screen)
                return true;
        return false;
    }

    // The screen's first control in the focus chain.
    function _firstControl(screen) {
        if (!screen)
            return null;
        const first = screen.nextItemInFocusChain(true);
        for (let item = first; item && item !== screen; ) {
            if (navigator._canTakeFocus(item, screen))
                return item;
            item = item.nextItemInFocusChain(true);
            if (item === first)
                break;
        }
        return null;
    }

    function _markLeaving(item) {
        if (item && item.leaving !== undefined)
            item.leaving = true;
    }

    function _topDialog() {
        navigator._dialogs = navigator._dialogs.filter(popup => popup && popup.opened);
        return navigator._dialogs.length > 0 ? navigator._dialogs[navigator._dialogs.length - 1] : null;
    }

    // A dialog of a screen that has gone is gone with it.
    function _closeDialogs() {
        for (const popup of navigator._dialogs)
            if (popup && popup.opened)
                popup.close();
        navigator._dialogs = [];
    }
}
