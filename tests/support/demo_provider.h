#pragma once

#include <QNetworkAccessManager>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <optional>

// The project's demo provider (tools/demo-provider) running for one test: started on a free
// port of 127.0.0.1 in the constructor, stopped in the destructor. Its media are generated once
// per build directory. Needs a QCoreApplication. The first one of the process
// serves the application's banner pictures (through LUMARO_CONFIG_DIR).
class DemoProvider
{
public:
    using Parameters = QList<QPair<QString, QString>>;

    struct Options
    {
        QString username;
        QString password;
        // Adds a live and a movie category of this many entries each.
        int size = 0;
        QStringList faults;
        double slowSeconds = 3;
        // One line per request on standard error, kept for errorOutput().
        bool verbose = false;
    };

    // Account "demo" with the password "demo-pass".
    DemoProvider();
    explicit DemoProvider(Options options);
    ~DemoProvider();
    DemoProvider(const DemoProvider &) = delete;
    DemoProvider &operator=(const DemoProvider &) = delete;

    // False when the provider did not start; the reason went to the warning log.
    [[nodiscard]] bool isRunning() const;
    // "http://127.0.0.1:<port>", without a trailing slash.
    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] QString username() const;
    [[nodiscard]] QString password() const;

    // The JSON API address with password, username, action (where given) and the further
    // parameters, in that order, as the client sends them.
    [[nodiscard]] QUrl apiUrl(const QString &action = {}, const Parameters &parameters = {}) const;
    // A stream address: section "movie", "series", "live" or empty (the plain live form),
    // then the account's credentials as path segments, then the file ("42.mp4").
    [[nodiscard]] QUrl streamUrl(const QString &section, const QString &file) const;

    // Fault switches as the provider names them ("status:500", "empty@get_vod_info", ...).
    // False (and a warning) where the provider refused them, for instance a misspelt name.
    [[nodiscard]] bool setFaults(const QStringList &faults);
    [[nodiscard]] bool setFault(const QString &fault);
    [[nodiscard]] bool clearFaults();
    [[nodiscard]] bool setSlowSeconds(double seconds);
    // The name that the "long-texts" fault gives the first entry of a list
    // whose first name is otherwise `listed`: a million characters, no blank.
    [[nodiscard]] static QString longTextsName(const QString &listed);

    // The raw request targets received so far ("/player_api.php?password=..."), in order.
    [[nodiscard]] QStringList requests();
    [[nodiscard]] bool clearRequests();
    // What the provider wrote to standard error so far (verbose only).
    [[nodiscard]] QString errorOutput();

private:
    void start();
    bool waitForAddress();
    // A control request, answered before this returns; nothing on failure.
    std::optional<QByteArray> control(const QString &path, const Parameters &query);

    Options m_options;
    QProcess m_process;
    QNetworkAccessManager m_network;
    QString m_baseUrl;
    QString m_errorOutput;
};
