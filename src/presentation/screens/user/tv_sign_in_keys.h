#pragma once

#include "presentation/window_input_filter.h"

#include <QSet>
#include <QtQml/qqmlregistration.h>

// The TV sign-in's key listener. It sees every press, repeat and release in
// the window before the focused input does, and acts on the keys held at that
// moment: arrow down (or Tab), arrow up (or Shift+Tab), then the select key
// (or Enter, which a keyboard has in its place). The arrows move the
// selection through the three inputs and the login button; select focuses
// the selected input or signs in. Typing on a selected input that lacks the
// keyboard focus gives it the focus, and the typed key goes there. Below the
// login button, arrow down walks on through the two controls under the form,
// which select then presses.
class TvSignInKeys : public WindowInputFilter
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    // 0 while the keyboard focus is in the form, 1 or 2 for the first or
    // second control below it.
    Q_PROPERTY(int below READ below WRITE setBelow NOTIFY belowChanged)

public:
    static constexpr int kLoginIndex = 3;
    static constexpr int kControlsBelow = 2;

    using WindowInputFilter::WindowInputFilter;

    [[nodiscard]] int index() const { return m_index; }
    void setIndex(int index);
    [[nodiscard]] int below() const { return m_below; }
    void setBelow(int below);

signals:
    void indexChanged();
    void belowChanged();
    // Select on an input's index.
    void focusInputRequested(int index);
    // Select on the login button.
    void loginRequested();
    // Enter on a control below the form: it is pressed, as select presses it.
    void pressBelowRequested();

protected:
    bool filterWindowEvent(QEvent *event) override;
    void watchingChanged() override { m_held.clear(); }

private:
    // The listener's step for one key event.
    void act();

    int m_index = 0;
    int m_below = 0;
    QSet<int> m_held;
};
