/*
 * Runs the demo provider script as a child process and controls it over HTTP. start() launches it
 * and waits for the line that gives its address; the addresses built here and the control calls
 * depend on that address, so a test checks isRunning() first. The first provider of the process
 * also writes the address file for the application and must therefore be constructed before the
 * application reads it. Faults, delays and the request log all go through control(), which blocks
 * until an answer or a timeout.
 */
#include "demo_provider.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
// The first start in a build directory generates the media (about 20 s on a busy machine).
constexpr int startTimeoutMs = 180'000;
constexpr int controlTimeoutMs = 10'000;
// Applies once after terminate and once more after kill, so the destructor waits ten seconds at
// most.
constexpr int stopTimeoutMs = 5'000;
const QByteArray listeningPrefix = QByteArrayLiteral("LISTENING ");

DemoProvider::Options defaultOptions()
{
    DemoProvider::Options options;
    options.username = QStringLiteral("demo");
    options.password = QStringLiteral("demo-pass");
    return options;
}

QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// Every value fully percent-encoded: the provider reads "+" as a blank.
QByteArray queryOf(const DemoProvider::Parameters &parameters)
{
    // The pairs ("a", "1") and ("b", "x y") give "a=1&b=x%20y". Order is kept and a key may
    // repeat, which setFaults() uses.
    QByteArray query;
    for (const auto &[key, value] : parameters)
        query += (query.isEmpty() ? "" : "&") + encoded(key) + '=' + encoded(value);
    return query;
}

// The banners of the screens under test show the provider's pictures, as in
// the demo; the application reads its addresses once, so the first provider
// of the process serves them, and trailers too. A test that set its own
// folder keeps it.
void serveBannerPictures(const QString &baseUrl)
{
    // This is also how a later provider leaves the first one's file alone, since the variable is
    // set by then.
    if (!qEnvironmentVariableIsEmpty("LUMARO_CONFIG_DIR"))
        return;
    // Static, so the folder outlives both this call and the provider and is removed when the
    // process ends.
    static QTemporaryDir folder;
    QSaveFile file(folder.filePath(QStringLiteral("addresses.json")));
    const QJsonObject addresses{{QStringLiteral("bannerPictures"),
                                 QJsonArray{baseUrl + QStringLiteral("/images/banner-1.png"),
                                            baseUrl + QStringLiteral("/images/banner-2.png")}},
                                {QStringLiteral("trailerShortLinkBase"), baseUrl}};
    // The variable is set only after commit() has put the complete file in place, so the
    // application never finds a partial one.
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(addresses).toJson()) > 0 &&
        file.commit())
        qputenv("LUMARO_CONFIG_DIR", folder.path().toUtf8());
}
} // namespace

DemoProvider::DemoProvider() : DemoProvider(defaultOptions()) {}

// Blocks until the provider has given its address or failed. Failure is only logged here and shows
// as isRunning() being false.
DemoProvider::DemoProvider(Options options) : m_options(std::move(options))
{
    start();
}

DemoProvider::~DemoProvider()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The provider first gets the chance to end by itself; kill follows only if it has not done so
    // in time.
    m_process.terminate();
    if (!m_process.waitForFinished(stopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(stopTimeoutMs);
    }
}

void DemoProvider::start()
{
    // With port 0 the system picks a free port, so test processes running side by side do not
    // collide. The real port comes with the address line.
    QStringList arguments{QStringLiteral(LUMARO_DEMO_PROVIDER_SCRIPT), QStringLiteral("--port"),
                          QStringLiteral("0"), QStringLiteral("--username"), m_options.username,
                          QStringLiteral("--password"), m_options.password,
                          QStringLiteral("--media-dir"), QStringLiteral(LUMARO_DEMO_MEDIA_DIR),
                          QStringLiteral("--slow-seconds"), QString::number(m_options.slowSeconds),
                          // Stops the provider should this process die without its destructor.
                          QStringLiteral("--exit-with-stdin")};
    if (m_options.size > 0)
        arguments << QStringLiteral("--size") << QString::number(m_options.size);
    for (const QString &fault : std::as_const(m_options.faults))
        arguments << QStringLiteral("--fault") << fault;
    if (m_options.verbose)
        arguments << QStringLiteral("--verbose");

    // In verbose mode the error channel stays separate for errorOutput() to collect; otherwise it
    // goes straight to the test's own error output.
    m_process.setProcessChannelMode(m_options.verbose ? QProcess::SeparateChannels
                                                      : QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(LUMARO_PYTHON3), arguments);
    if (!m_process.waitForStarted()) {
        qWarning("demo provider: cannot start %s: %s", LUMARO_PYTHON3,
                 qPrintable(m_process.errorString()));
        return;
    }
    // The address file is written only once the address is known, as it is built from it.
    if (!waitForAddress())
        qWarning("demo provider: no address within %d ms", startTimeoutMs);
    else
        serveBannerPictures(m_baseUrl);
}

bool DemoProvider::waitForAddress()
{
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired()) {
        // Takes the complete lines already buffered and skips those before the address line.
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith(listeningPrefix)) {
                m_baseUrl = QString::fromUtf8(line.mid(listeningPrefix.size()));
                return true;
            }
        }
        // Checked after the buffered lines are read; a provider that has ended stops the wait at
        // once instead of after three minutes.
        if (m_process.state() == QProcess::NotRunning)
            return false;
        // remainingTime() can reach 0 between the loop's test and this call; the floor keeps the
        // timeout positive.
        m_process.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)));
    }
    return false;
}

bool DemoProvider::isRunning() const
{
    // The address stays set after the process has ended, so both conditions are needed.
    return !m_baseUrl.isEmpty() && m_process.state() == QProcess::Running;
}

QString DemoProvider::baseUrl() const
{
    return m_baseUrl;
}

QString DemoProvider::username() const
{
    return m_options.username;
}

QString DemoProvider::password() const
{
    return m_options.password;
}

QUrl DemoProvider::apiUrl(const QString &action, const Parameters &parameters) const
{
    Parameters all{{QStringLiteral("password"), m_options.password},
                   {QStringLiteral("username"), m_options.username}};
    // An empty action leaves the parameter out altogether, so the request carries only the
    // credentials and the given parameters.
    if (!action.isEmpty())
        all.append({QStringLiteral("action"), action});
    all.append(parameters);
    // The text is already encoded, so QUrl must take it as it stands and not correct it.
    return QUrl::fromEncoded(m_baseUrl.toUtf8() + "/player_api.php?" + queryOf(all),
                             QUrl::StrictMode);
}

QString DemoProvider::longTextsName(const QString &listed)
{
    // "News One" gives "NewsOne" followed by a million letters L. The copy is needed because
    // remove() changes the string in place.
    return QString(listed).remove(u' ') + QString(1'000'000, u'L');
}

QUrl DemoProvider::streamUrl(const QString &section, const QString &file) const
{
    QByteArray path = m_baseUrl.toUtf8() + '/';
    // Without a section the path starts with the user name: user/password/file instead of
    // section/user/password/file. A slash inside a part is encoded, so each part stays one
    // segment.
    if (!section.isEmpty())
        path += encoded(section) + '/';
    path += encoded(m_options.username) + '/' + encoded(m_options.password) + '/' + encoded(file);
    return QUrl::fromEncoded(path, QUrl::StrictMode);
}

bool DemoProvider::setFaults(const QStringList &faults)
{
    // The clearing and the new faults travel in one request, so the list replaces what was set
    // before. An empty list only clears, which clearFaults() relies on.
    Parameters query{{QStringLiteral("clear"), QStringLiteral("1")}};
    for (const QString &fault : faults)
        query.append({QStringLiteral("add"), fault});
    return control(QStringLiteral("/__control"), query).has_value();
}

bool DemoProvider::setFault(const QString &fault)
{
    return setFaults({fault});
}

bool DemoProvider::clearFaults()
{
    return setFaults({});
}

bool DemoProvider::setSlowSeconds(double seconds)
{
    return control(QStringLiteral("/__control"),
                   {{QStringLiteral("slow_seconds"), QString::number(seconds)}})
        .has_value();
}

QStringList DemoProvider::requests()
{
    QStringList targets;
    // A failed call gives an empty list, like a provider that was asked nothing; only the warning
    // from control() tells them apart.
    const QJsonArray list =
        QJsonDocument::fromJson(control(QStringLiteral("/__requests"), {}).value_or(QByteArray()))
            .array();
    for (const QJsonValue &target : list)
        targets << target.toString();
    return targets;
}

bool DemoProvider::clearRequests()
{
    return control(QStringLiteral("/__requests"), {{QStringLiteral("clear"), QStringLiteral("1")}})
        .has_value();
}

// Returns the body of the answer, or nothing on a timeout or an error, each logged with the path.
std::optional<QByteArray> DemoProvider::control(const QString &path, const Parameters &query)
{
    const QUrl url = QUrl::fromEncoded(m_baseUrl.toUtf8() + path.toUtf8() + '?' + queryOf(query),
                                       QUrl::StrictMode);
    std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(url)));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timer is bound to the loop, which ends with this call, so a timeout that is no longer
    // needed never fires.
    QTimer::singleShot(controlTimeoutMs, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would be past and the loop would run until the
    // timer.
    if (!reply->isFinished())
        loop.exec();
    // The loop ends by the answer or by the timer; only the reply's state tells which.
    if (!reply->isFinished()) {
        qWarning("demo provider: %s got no answer", qPrintable(path));
        return std::nullopt;
    }
    // Read before the error check, so that the warning can include what the provider said.
    const QByteArray body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning("demo provider: %s failed: %s %s", qPrintable(path),
                 qPrintable(reply->errorString()), body.constData());
        return std::nullopt;
    }
    return body;
}

QString DemoProvider::errorOutput()
{
    // Reading empties the process's buffer, so the text is gathered in a member and each call
    // returns everything so far. It stays empty unless the provider runs in verbose mode.
    m_errorOutput += QString::fromUtf8(m_process.readAllStandardError());
    return m_errorOutput;
}
