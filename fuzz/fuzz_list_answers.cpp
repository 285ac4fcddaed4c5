// A provider's list answer: categories, live, movie or series streams. The
// first byte picks the reader (bits 0-1) and the form (bit 2): the rest is
// either the whole answer, or a stretch of elements repeated past the size
// from which the reader cuts an answer into pieces; the large answer must read
// as the stretch on its own does, repeated.

#include "record_support.h"

#include "repository/models/record_lists.h"

namespace {

// Past twice the reader's pieces of 256 KiB, so that the answer is cut.
constexpr std::size_t largeAnswerBytes = 640 * 1024;
// Repetitions are padded with blanks to this size: however short the stretch,
// a large answer holds a few hundred of them, and a run stays quick.
constexpr std::size_t repetitionBytes = 4096;

struct LargeAnswer
{
    std::string text;
    std::size_t repetitions = 0;
};

LargeAnswer largeAnswer(std::string_view elements)
{
    std::string repetition(elements);
    repetition += ',';
    if (repetition.size() < repetitionBytes)
        repetition.append(repetitionBytes - repetition.size(), ' ');
    LargeAnswer answer{"[", 1};
    for (; answer.text.size() < largeAnswerBytes; ++answer.repetitions)
        answer.text += repetition;
    answer.text += elements;
    answer.text += ']';
    return answer;
}

template <class Record>
void check(std::vector<Record> (*read)(std::string_view), std::string_view body, bool large)
{
    if (!large) {
        if (const auto records = readOrReject([&] { return read(body); }))
            static_cast<void>(writtenRecords(*records));
        return;
    }
    const std::string single = "[" + std::string(body) + "]";
    const auto one = readOrReject([&] { return read(single); });
    if (one && one->empty())
        return; // "[]" reads, but a list of empty elements does not
    const LargeAnswer answer = largeAnswer(body);
    const auto many = readOrReject([&] { return read(answer.text); });
    if (!one || !many) {
        if (one.has_value() != many.has_value())
            propertyFailed("a large answer reads as its elements do", many ? "read" : "rejected",
                           one ? "read" : "rejected");
        return;
    }
    std::string expected;
    const std::string each = joined(writtenRecords(*one));
    for (std::size_t i = 0; i < answer.repetitions; ++i)
        expected += each;
    expectEqual("a large answer reads as its elements do", joined(writtenRecords(*many)), expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view body = inputText(data + 1, size - 1);
    const bool large = (data[0] & 4) != 0;
    switch (data[0] & 3) {
    case 0:
        check(readCategoryList, body, large);
        break;
    case 1:
        check(readChannelLiveList, body, large);
        break;
    case 2:
        check(readChannelMovieList, body, large);
        break;
    default:
        check(readChannelSerieList, body, large);
        break;
    }
    return 0;
}
