/*
 * Writes the error's own text to the log but shows the user a fixed notice, so the technical
 * reason appears only in the log.
 */
#include "presentation/screens/refused_stream.h"

#include "helpers/log.h"
#include "helpers/toast.h"
#include "repository/api/stream_urls.h"

void reportRefusedStream(const StreamAddressError &error)
{
    writeLog(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
    Toast::instance()->showTopNotice(QStringLiteral("Error"),
                                     QStringLiteral("The provider's address of this stream is not "
                                                    "valid: it cannot be played"));
}
