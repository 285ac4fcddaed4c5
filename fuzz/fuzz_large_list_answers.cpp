// A large list answer, which the reader cuts into pieces: the input (after the
// first byte, which picks the reader as for fuzz_list_answers) is a stretch of
// elements, repeated past the size from which answers are cut. The large
// answer must read as the stretch on its own does, repeated.

#include "list_readers.h"
#include "record_support.h"

namespace {

// Past twice the reader's pieces of 256 KiB, so that the answer is cut.
constexpr std::size_t largeAnswerBytes = 640 * 1024;
// Repetitions are padded with blanks to this size: however short the stretch,
// a large answer holds a few dozen of them, and a run stays quick.
constexpr std::size_t repetitionBytes = 16 * 1024;

// Builds the large answer; gives the number of repetitions. The text is kept
// from run to run: a fresh buffer would cost more in page faults than the read.
std::size_t buildLargeAnswer(std::string &answer, std::string_view elements)
{
    static std::string repetition;
    repetition.assign(elements);
    repetition += ',';
    if (repetition.size() < repetitionBytes)
        repetition.append(repetitionBytes - repetition.size(), ' ');
    answer.reserve(largeAnswerBytes + repetition.size() + elements.size() + 1);
    answer.assign("[");
    std::size_t repetitions = 1;
    for (; answer.size() < largeAnswerBytes; ++repetitions)
        answer += repetition;
    answer += elements;
    answer += ']';
    return repetitions;
}

template <class Record>
void check(std::vector<Record> (*read)(std::string_view), std::string_view elements)
{
    const std::string single = "[" + std::string(elements) + "]";
    const auto one = readOrReject([&] { return read(single); });
    if (one && one->empty())
        return; // "[]" reads, but a list of empty elements does not
    static std::string answer;
    const std::size_t repetitions = buildLargeAnswer(answer, elements);
    const auto many = readOrReject([&] { return read(answer); });
    if (!one || !many) {
        if (one.has_value() != many.has_value())
            propertyFailed("a large answer reads as its elements do", many ? "read" : "rejected",
                           one ? "read" : "rejected");
        return;
    }
    std::string expected;
    const std::string each = joined(writtenRecords(*one));
    for (std::size_t i = 0; i < repetitions; ++i)
        expected += each;
    expectEqual("a large answer reads as its elements do", joined(writtenRecords(*many)), expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view elements = inputText(data + 1, size - 1);
    withListReader(data[0], [&](auto read) { check(read, elements); });
    return 0;
}
