#include "presentation/widgets/live/guide_text.h"

#include <QByteArray>
#include <QStringDecoder>

std::optional<QString> decodeGuideText(std::string_view base64)
{
    const QByteArray text = QByteArray::fromRawData(base64.data(), qsizetype(base64.size()));
    if (text.size() % 4 != 0)
        return std::nullopt;
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(*bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}
