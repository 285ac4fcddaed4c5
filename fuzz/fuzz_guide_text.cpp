// Guide titles and descriptions: Base64 of UTF-8 from the provider. A text
// that decodes is valid Unicode, and its own Base64 decodes to it again (the
// input's unused low bits may differ from the canonical form).

#include "fuzz_support.h"

#include "presentation/widgets/live/guide_text.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view base64 = inputText(data, size);
    const std::optional<QString> text = decodeGuideText(base64);
    if (!text)
        return 0;
    if (!text->isValidUtf16())
        propertyFailed("a decoded text is valid Unicode", text->toStdString(), "valid UTF-16");
    const QByteArray back = text->toUtf8().toBase64();
    const std::optional<QString> again =
        decodeGuideText(std::string_view(back.constData(), std::size_t(back.size())));
    if (again != text)
        propertyFailed("a decoded text goes through Base64 unchanged",
                       again.value_or(QStringLiteral("(nothing)")).toStdString(),
                       text->toStdString());
    return 0;
}
