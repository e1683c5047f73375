// One libFuzzer target; TALV_FUZZ_CHECK names the check it runs (see fuzzchecks.h).
#include "fuzzchecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fault = fuzzchecks::TALV_FUZZ_CHECK(input);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", fault.toLocal8Bit().constData());
        std::abort(); // libFuzzer keeps the input as a crash
    }
    return 0;
}
