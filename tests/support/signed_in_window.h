#pragma once

#include "logic/models/record_handle.h"
#include "support/app_window.h"
#include "support/demo_provider.h"

#include <QSize>
#include <QString>
#include <QVariantMap>

#include <memory>

class QQuickItem;

// What screen tests against the demo provider start from: its account
// "demo" / "demo-pass" signed in, the application's window with a stand-in
// home screen ("home") at the bottom of the stack, players without sound.
// One per test process, as AppWindow.
class SignedInWindow
{
public:
    SignedInWindow() = default;

    // Starts the provider, opens the window and signs in; false where a step
    // failed (the reason went to the warning log).
    [[nodiscard]] bool start(QSize size = QSize(1280, 720));

    [[nodiscard]] AppWindow &app() { return *m_app; }
    [[nodiscard]] const AppWindow &app() const { return *m_app; }
    [[nodiscard]] DemoProvider &provider() { return m_provider; }
    [[nodiscard]] const DemoProvider &provider() const { return m_provider; }

    // The stand-in home screen alone on the stack.
    [[nodiscard]] bool openHome();
    // Opens a named route on top of the current screen, as a screen does.
    [[nodiscard]] bool pushNamed(const QString &route, const QString &screenName);
    // The catalogue record of a category's stream list (ChannelsBloc.Live,
    // Movies or Series) whose `key` holds `value`; invalid where none does.
    [[nodiscard]] RecordHandle catalogueRecord(const QString &categoryId, int section,
                                               const QString &key, const QString &value);

private:
    DemoProvider m_provider{[] {
        DemoProvider::Options options;
        options.username = QStringLiteral("demo");
        options.password = QStringLiteral("demo-pass");
        return options;
    }()};
    std::unique_ptr<AppWindow> m_app;
};
