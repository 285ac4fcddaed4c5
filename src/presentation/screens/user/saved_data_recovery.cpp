/*
 * Offers a choice about stored data that was left unopened and carries it out. Both answers check
 * offered() first and then call answer(), which sets a flag shared by every instance in the
 * process.
 */
#include "presentation/screens/user/saved_data_recovery.h"

#include "helpers/log.h"
#include "helpers/toast.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/private_files.h"
#include "repository/locale/storage.h"

namespace {

// Once a run: a sign-out comes back to the first screen, which asks nothing again.
bool answered = false;

} // namespace

bool SavedDataRecovery::offered() const
{
    return !answered && unopenedStorage() == UnopenedData::KeptInPlace;
}

QString SavedDataRecovery::folder() const
{
    return dataFolder();
}

void SavedDataRecovery::startAfresh()
{
    if (!offered())
        return;
    KeyValueStore *store = openedStore();
    // An empty text means success, so a missing store is reported the same way as a failed start.
    const QString failure =
        store ? store->startAfresh() : QStringLiteral("the storage is not open");
    // Comes before the outcome is looked at: a failed attempt uses up the offer too.
    answer();
    if (failure.isEmpty()) {
        writeLog(QStringLiteral("Saved data starts afresh"));
        Toast::instance()->showTopNotice(
            QStringLiteral("Saved data starts afresh"),
            QStringLiteral("Changes are saved again; the old files stay in %1.").arg(folder()));
    } else {
        writeLog(QStringLiteral("Saved data could not start afresh: ") + failure);
        Toast::instance()->showTopNotice(QStringLiteral("Saved data could not start afresh"),
                                         failure);
    }
}

void SavedDataRecovery::decline()
{
    if (offered())
        answer();
}

void SavedDataRecovery::answer()
{
    // Set before the signal, so that a binding reading offered() again gets false.
    answered = true;
    emit offeredChanged();
}
