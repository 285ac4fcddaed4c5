#pragma once

#include <QObject>

#include <memory>

class ImageNetworkFactory;
class QQmlEngine;
class QQmlApplicationEngine;

// The application object: owns the long-lived services and starts the
// user interface at the route "/".
class MyApp : public QObject
{
    Q_OBJECT

public:
    explicit MyApp(QObject *parent = nullptr);
    ~MyApp() override;

    // Loads the root window; false when it could not be created.
    bool start(QQmlApplicationEngine &engine);

    // What every engine showing the application's QML needs: style, fonts,
    // the module's import path and the cached image loader. The engine must
    // not outlive this object.
    void prepareEngine(QQmlEngine &engine);

private:
    std::unique_ptr<ImageNetworkFactory> m_imageNetwork;
};
