#include "presentation/widgets/live/guide_text.h"

#include "helpers/helpers.h"

#include <QByteArray>
#include <QStringDecoder>

std::optional<QString> decodeGuideText(std::string_view base64, std::size_t maxBytes)
{
    if (base64.size() % 4 != 0)
        return std::nullopt;
    // Whole groups of four characters (three bytes), one group more than the
    // bytes kept: the character that the cut splits is left out whole.
    const bool cut = maxBytes < base64.size() && (maxBytes / 3 + 1) * 4 < base64.size();
    const std::string_view decoded = cut ? base64.substr(0, (maxBytes / 3 + 1) * 4) : base64;
    const QByteArray text = QByteArray::fromRawData(decoded.data(), qsizetype(decoded.size()));
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    const std::string_view whole(bytes.decoded.constData(), std::size_t(bytes.decoded.size()));
    const std::string_view utf8 = cut ? utf8Prefix(whole, maxBytes) : whole;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString shown = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        return std::nullopt;
    if (cut)
        shown += QChar(0x2026);
    return shown;
}
