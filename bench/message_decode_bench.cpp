// Decoding message bodies beside a plain memcpy of their bytes: the largest
// internal body (a download request with every string full), and a body of
// the dispatch buffer's size made of item-like records in a record list, the
// shape of the largest server answers.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Classes/protocol/field_list.h"
#include "Classes/protocol/internal_messages.h"

// Named, not anonymous: the message macros define members the benchmark does
// not call, which an anonymous namespace would report as unused.
namespace message_decode_bench {

// u32 uid; u32 base id; u32 × 3; u16[3]; u32; u32 (member int)
struct bench_item {
  unsigned uid, base, value, w1, w2;
  unsigned short sockets[3];
  unsigned w3;
  int position;

  template <class F> void fields(F& f) {
    f.u32(uid);
    f.u32(base);
    f.u32(value);
    f.u32(w1);
    f.u32(w2);
    f.fixed(sockets);
    f.u32(w3);
    f.u32(position);
  }
  DECLARE_RECORD(bench_item);
};

struct CBenchItemList : CMessageBody {
  unsigned result = 0, uid = 0, flags = 0;
  std::vector<bench_item> items;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(uid);
    f.u32(flags);
    if (flags & 0xe0) f.list(items);
  }
  DECLARE_MESSAGE(CBenchItemList);
};

DEFINE_RECORD(bench_item)
DEFINE_MESSAGE(CBenchItemList)

template <class Body>
std::vector<char> encoded(Body& body) {
  std::vector<char> out(body.encoded_size());
  unsigned len = static_cast<unsigned>(out.size());
  body.encode(out.data(), len);
  return out;
}

std::vector<char> download_request() {
  CDownloadItemRequest m;
  m.transfer_id = 1;
  std::memset(m.url, 'u', sizeof m.url - 1);
  std::memset(m.post_data, 'p', sizeof m.post_data - 1);
  std::memset(m.local_path, 'l', sizeof m.local_path - 1);
  std::memset(m.note, 'n', sizeof m.note - 1);
  return encoded(m);
}

std::vector<char> item_list() {
  CBenchItemList m;
  m.flags = 0xe0;
  const std::size_t count = (65536 - 14) / 38;
  for (unsigned i = 0; i < count; ++i) m.items.push_back(bench_item{i, 1000 + i, i * 3, 0, 0, {1, 2, 3}, 0, -1});
  return encoded(m);
}

template <class Body>
void BM_Decode(benchmark::State& state, std::vector<char> (*make)()) {
  const std::vector<char> bytes = make();
  for (auto _ : state) {
    Body body;
    benchmark::DoNotOptimize(body.decode(bytes.data(), static_cast<unsigned>(bytes.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  state.counters["body_bytes"] = static_cast<double>(bytes.size());
}

void BM_Memcpy(benchmark::State& state, std::vector<char> (*make)()) {
  const std::vector<char> bytes = make();
  std::vector<char> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_DecodeDownloadRequest(benchmark::State& state) { BM_Decode<CDownloadItemRequest>(state, download_request); }
void BM_DecodeItemList(benchmark::State& state) { BM_Decode<CBenchItemList>(state, item_list); }

BENCHMARK(BM_DecodeDownloadRequest);
BENCHMARK_CAPTURE(BM_Memcpy, download_request, download_request);
BENCHMARK(BM_DecodeItemList);
BENCHMARK_CAPTURE(BM_Memcpy, item_list_64k, item_list);

}  // namespace message_decode_bench
