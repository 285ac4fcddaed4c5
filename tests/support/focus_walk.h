#pragma once

#include <QList>
#include <QString>

class AppWindow;

// What is wrong with the focus as a remote's user sees it, or nothing: no
// control has it, it sits on a hidden or transparent item (or below one), out
// of the window or of a clipping area, or the control shows no focus mark (a
// text field shows its cursor instead).
[[nodiscard]] QString unseenFocus(const AppWindow &app);

// Presses the keys in turn and checks the focus after each; the first fault
// found, with the steps that led to it, or nothing.
[[nodiscard]] QString walkKeys(AppWindow &app, const QList<Qt::Key> &keys);
