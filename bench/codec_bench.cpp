// The codec against the machine's own limit: decoding and encoding a 64 KiB
// briefing, timed in the same run as memcpy of the same buffer, as the
// byte-at-a-time form and as each vector form this processor can run, so that
// bench/run can report ratios that hold on a busy machine. Every benchmark
// reports the bytes of its input per second; they are named
// "<direction>/<what>": "decode/DecodeBriefing", "decode/plain",
// "decode/sse2", "decode/memcpy", and the same for "encode".
#include "bench/briefing_sample.h"
#include "core/codec.h"
#include "core/codec_forms.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quillon::bench {
namespace {

// Page-aligned memory. memcpy on some processors (AMD Zen 3 among them) slows
// down many times when the destination lies a small distance past the
// source modulo 4 KiB, as two heap blocks of 64 KiB easily do; the input
// starts a page and the copy's destination half a page, so that memcpy runs
// at its best.
struct PageFree {
  void operator()(char* p) const { std::free(p); }
};
using Pages = std::unique_ptr<char[], PageFree>;
constexpr std::size_t PageSize = 4096;

Pages AllocatePages(std::size_t size) {
  const std::size_t rounded = (size + PageSize - 1) / PageSize * PageSize;
  return Pages(static_cast<char*>(std::aligned_alloc(PageSize, rounded)));
}

// A buffer that holds `bytes` from the start of a page.
class Input {
 public:
  explicit Input(const std::string& bytes) : size_(bytes.size()), pages_(AllocatePages(size_)) {
    std::memcpy(pages_.get(), bytes.data(), size_);
  }
  std::string_view view() const { return {pages_.get(), size_}; }

 private:
  std::size_t size_;
  Pages pages_;
};

const Input& Text() {
  static const Input text(SampleBriefingText());
  return text;
}
// What decoding starts from: the sample as an encoded file.
const Input& Encoded() {
  static const Input encoded(core::EncodeBriefingPlain(Text().view()));
  return encoded;
}

void Transform(benchmark::State& state, const Input& input, std::string (*transform)(std::string_view)) {
  const std::string_view bytes = input.view();
  for (auto _ : state) {
    std::string output = transform(bytes);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Copy(benchmark::State& state, const Input& input) {
  const std::string_view bytes = input.view();
  const Pages destination = AllocatePages(bytes.size() + PageSize);
  char* const to = destination.get() + PageSize / 2;
  for (auto _ : state) {
    std::memcpy(to, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void RegisterDirection(std::string_view direction, const Input& (*input)(),
                       std::string (*publicForm)(std::string_view),
                       std::string (*core::codec::CodecForm::*form)(std::string_view)) {
  const std::string prefix = std::string(direction) + "/";
  benchmark::RegisterBenchmark((prefix + "memcpy").c_str(),
                               [input](benchmark::State& state) { Copy(state, input()); });
  const std::string publicName = direction == "decode" ? "DecodeBriefing" : "EncodeBriefing";
  benchmark::RegisterBenchmark((prefix + publicName).c_str(), [input, publicForm](benchmark::State& state) {
    Transform(state, input(), publicForm);
  });
  for (const core::codec::CodecForm& each : core::codec::AvailableCodecForms()) {
    const auto transform = each.*form;
    benchmark::RegisterBenchmark((prefix + std::string(each.name)).c_str(),
                                 [input, transform](benchmark::State& state) {
                                   Transform(state, input(), transform);
                                 });
  }
}

const bool registered = [] {
  RegisterDirection("decode", Encoded, core::DecodeBriefing, &core::codec::CodecForm::decode);
  RegisterDirection("encode", Text, core::EncodeBriefing, &core::codec::CodecForm::encode);
  return true;
}();

}  // namespace
}  // namespace quillon::bench
