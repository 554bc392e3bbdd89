// lz4's block API as the library exports it: these calls resolve to the shared library,
// which links lz4 1.10.0; the test links no copy of its own.
#define LZ4_DISABLE_DEPRECATE_WARNINGS
#include <lz4.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace bw::test {
namespace {

// Compressible, not trivially: words from a small vocabulary with random numbers between.
std::vector<char> SampleData(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"texture ", "block ", "PVRTC ", "mesh ", "atlas ", "0x1F ", "\n", "sound "};
  // The standard fixes this generator's sequence, so the same size and seed give the same bytes on
  // each run. SaveDictKeepsHistoryAcrossBuffers needs that to build two equal buffers.
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    text += kWords[random() % 8];
    if (random() % 4 == 0) text += std::to_string(random() % 1000);
  }
  // The loop may overshoot by part of a word or number, so the text is cut to exactly the size
  // asked for. Size 0 gives an empty vector.
  return std::vector<char>(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
}

int Size(const std::vector<char>& v) { return static_cast<int>(v.size()); }

// --- Version and size queries.

TEST(Lz4Exports, Version) {
  // Major * 10000 + minor * 100 + release: 1 * 10000 + 10 * 100 + 0.
  EXPECT_EQ(11000, LZ4_versionNumber());
  EXPECT_STREQ("1.10.0", LZ4_versionString());
}

TEST(Lz4Exports, CompressBound) {
  struct Case {
    int input;
    int bound;
  };
  // The bound is n + n / 255 + 16 in integer division: 254 gives 254 + 0 + 16 = 270, and 255 gives
  // 255 + 1 + 16 = 272. 2113929216 is the largest input lz4 accepts; one more, or a negative size,
  // gives 0.
  const Case cases[] = {{0, 16},         {1, 17},      {254, 270},
                        {255, 272},      {1000, 1019}, {2113929216, 2113929216 + 2113929216 / 255 + 16},
                        {2113929217, 0}, {-1, 0},      {INT_MAX, 0},
                        {INT_MIN, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.bound, LZ4_compressBound(c.input)) << c.input;
  // The stride leaves 241 when divided by 255 and shares no factor with it, so the samples pass
  // through every remainder of the division. ASSERT stops at the first mismatch instead of
  // printing thousands.
  for (int n = 0; n <= 2113929216 - 65521; n += 65521) ASSERT_EQ(n + n / 255 + 16, LZ4_compressBound(n)) << n;
}

TEST(Lz4Exports, StateSizes) {
  // The fixed state buffers further down are declared with this same number. If the library's
  // state grew, they would have to grow with it.
  EXPECT_EQ(16416, LZ4_sizeofState());
  EXPECT_EQ(16416, LZ4_sizeofStreamState());
}

TEST(Lz4Exports, DecoderRingBufferSize) {
  // The size is 65536 + 14 + the block size, with blocks below 16 counted as 16. So 0, 1 and 16
  // all give 65566, while 17 gives 65567 and 100 gives 65650. Sizes that are negative or above the
  // largest input give 0.
  struct Case {
    int blockSize;
    int size;
  };
  // clang-format off
  const Case cases[] = {{0, 65566},   {1, 65566},   {16, 65566},         {17, 65567},    {100, 65650},
                        {65536, 131086}, {2113929216, 2113929216 + 65550}, {2113929217, 0}, {-1, 0}, {INT_MIN, 0}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.size, LZ4_decoderRingBufferSize(c.blockSize)) << c.blockSize;
}

TEST(Lz4Exports, StreamObjects) {
  LZ4_streamDecode_t* decode = LZ4_createStreamDecode();
  ASSERT_NE(nullptr, decode);
  // A new decoding stream has no history, which shows as a structure of zero bytes.
  std::vector<char> zero(sizeof(LZ4_streamDecode_t), 0);
  EXPECT_EQ(0, std::memcmp(zero.data(), decode, zero.size()));
  EXPECT_EQ(0, LZ4_freeStreamDecode(decode));
  EXPECT_EQ(0, LZ4_freeStreamDecode(nullptr));

  LZ4_stream_t* stream = LZ4_createStream();
  ASSERT_NE(nullptr, stream);
  EXPECT_EQ(0, LZ4_freeStream(stream));
  EXPECT_EQ(0, LZ4_freeStream(nullptr));

  // A caller's state must be 16416 bytes, 8-byte aligned.
  alignas(8) static char state[16416 + 8];
  EXPECT_EQ(reinterpret_cast<LZ4_stream_t*>(state), LZ4_initStream(state, sizeof(state)));
  // Each refusal has a single cause: here the address is aligned and the size is one byte short.
  // In the next call the size is right and the address is off by one; the 8 spare bytes in the
  // array keep that range inside it.
  EXPECT_EQ(nullptr, LZ4_initStream(state, 16415));
  EXPECT_EQ(nullptr, LZ4_initStream(state + 1, 16416));
}

// --- One-shot compression: every compressor's output decodes back.

struct Compressor {
  const char* name;
  // Gives functions with different parameter lists one shape; the lambdas capture nothing, so they
  // convert to this pointer. It returns the number of bytes written. dst must have room for
  // LZ4_compressBound of the source, because "compress" and "compress_withState" do not pass its
  // capacity on.
  int (*compress)(const std::vector<char>& src, std::vector<char>& dst);
};

// Working memory for the three entries that take a caller's state. They can share it because they
// run one after another and each call sets it up afresh. It needs the size and alignment that
// StreamObjects checks.
alignas(8) char g_state[16416];

// clang-format off
const Compressor kCompressors[] = {
    {"compress_default", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress_default(s.data(), d.data(), Size(s), Size(d)); }},
    {"compress_fast 1", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress_fast(s.data(), d.data(), Size(s), Size(d), 1); }},
    {"compress_fast 9", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress_fast(s.data(), d.data(), Size(s), Size(d), 9); }},
    {"compress_fast_extState", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress_fast_extState(g_state, s.data(), d.data(), Size(s), Size(d), 2); }},
    {"compress", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress(s.data(), d.data(), Size(s)); }},
    {"compress_limitedOutput", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress_limitedOutput(s.data(), d.data(), Size(s), Size(d)); }},
    {"compress_withState", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress_withState(g_state, s.data(), d.data(), Size(s)); }},
    {"compress_limitedOutput_withState", [](const std::vector<char>& s, std::vector<char>& d) { return LZ4_compress_limitedOutput_withState(g_state, s.data(), d.data(), Size(s), Size(d)); }},
};
// clang-format on

TEST(Lz4Exports, OneShotRoundTrips) {
  // The two large sizes exceed 64 KB, the farthest a match can reach back; 0 and 1 are too short
  // to hold a match at all.
  for (size_t size : {size_t{0}, size_t{1}, size_t{100}, size_t{70000}, size_t{300000}}) {
    const std::vector<char> src = SampleData(size, static_cast<uint32_t>(size));
    for (const Compressor& c : kCompressors) {
      std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(Size(src))));
      const int packedSize = c.compress(src, packed);
      // This holds for the empty source as well, since lz4 encodes it as a block of one byte.
      ASSERT_GT(packedSize, 0) << c.name << ", " << size;
      if (size > 1000) {
        EXPECT_LT(packedSize, Size(src) * 3 / 4) << c.name;
      }
      packed.resize(static_cast<size_t>(packedSize));

      // One byte more than needed, so the safe decoders must report the real size and not just the
      // capacity. It also gives the empty case a buffer to point to.
      std::vector<char> out(size + 1);
      EXPECT_EQ(Size(src), LZ4_decompress_safe(packed.data(), out.data(), packedSize, Size(out))) << c.name;
      EXPECT_TRUE(std::equal(src.begin(), src.end(), out.begin())) << c.name;
      // Cleared before each further decoder, or the previous one's correct output would let a
      // decoder that wrote nothing pass.
      std::fill(out.begin(), out.end(), 0);
      EXPECT_EQ(Size(src), LZ4_uncompress_unknownOutputSize(packed.data(), out.data(), packedSize, Size(out)));
      EXPECT_TRUE(std::equal(src.begin(), src.end(), out.begin())) << c.name;
      // The fast decoders are told the decompressed size and return the bytes they read.
      std::fill(out.begin(), out.end(), 0);
      EXPECT_EQ(packedSize, LZ4_decompress_fast(packed.data(), out.data(), Size(src))) << c.name;
      EXPECT_TRUE(std::equal(src.begin(), src.end(), out.begin())) << c.name;
      std::fill(out.begin(), out.end(), 0);
      EXPECT_EQ(packedSize, LZ4_uncompress(packed.data(), out.data(), Size(src))) << c.name;
      EXPECT_TRUE(std::equal(src.begin(), src.end(), out.begin())) << c.name;
    }
  }
}

TEST(Lz4Exports, OneShotFailures) {
  const std::vector<char> src = SampleData(10000, 7);
  std::vector<char> tooSmall(100);
  // The sample does not pack into 100 bytes. A compressor that knows the capacity then gives up
  // and returns 0, not a negative number as the decoder does below.
  EXPECT_EQ(0, LZ4_compress_default(src.data(), tooSmall.data(), Size(src), Size(tooSmall)));
  EXPECT_EQ(0, LZ4_compress_limitedOutput(src.data(), tooSmall.data(), Size(src), Size(tooSmall)));

  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(Size(src))));
  const int packedSize = LZ4_compress_default(src.data(), packed.data(), Size(src), Size(packed));
  std::vector<char> out(src.size());
  // Both failures are off by a single byte: capacity 9999 for 10000 bytes of output, then a block
  // without its last byte.
  EXPECT_LT(LZ4_decompress_safe(packed.data(), out.data(), packedSize, Size(out) - 1), 0) << "short output";
  EXPECT_LT(LZ4_decompress_safe(packed.data(), out.data(), packedSize - 1, Size(out)), 0) << "truncated input";
}

TEST(Lz4Exports, DestSizeFillsTheTarget) {
  const std::vector<char> src = SampleData(50000, 3);
  std::vector<char> packed(1000);
  // Goes in as the bytes available, 50000, and comes back as the bytes that were packed. The
  // decoding below needs this value, because the block covers just that much of the source.
  int consumed = Size(src);
  const int packedSize = LZ4_compress_destSize(src.data(), packed.data(), &consumed, Size(packed));
  ASSERT_GT(packedSize, 0);
  EXPECT_LE(packedSize, 1000);
  // More than 1000 source bytes in at most 1000 packed ones shows real compression; fewer than all
  // of them shows that the target's size ended the work.
  ASSERT_GT(consumed, 1000);
  ASSERT_LT(consumed, Size(src));
  std::vector<char> out(static_cast<size_t>(consumed));
  EXPECT_EQ(consumed, LZ4_decompress_safe(packed.data(), out.data(), packedSize, consumed));
  EXPECT_EQ(0, std::memcmp(src.data(), out.data(), out.size()));
}

TEST(Lz4Exports, PartialDecompression) {
  const std::vector<char> src = SampleData(20000, 4);
  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(Size(src))));
  const int packedSize = LZ4_compress_default(src.data(), packed.data(), Size(src), Size(packed));
  std::vector<char> out(src.size(), 0);
  // Asks for 777 bytes while offering room for 20000. The test accepts any count from 777 up to
  // the whole source and compares just that many. The range is asserted first because a negative
  // error code would turn into a huge length in memcmp.
  const int got = LZ4_decompress_safe_partial(packed.data(), out.data(), packedSize, 777, Size(out));
  ASSERT_GE(got, 777);
  ASSERT_LE(got, Size(src));
  EXPECT_EQ(0, std::memcmp(src.data(), out.data(), static_cast<size_t>(got)));
}

// --- Dictionaries: a block compressed against the bytes before it.

struct DictionaryCase {
  std::vector<char> history;  // dictionary, then the block, contiguous
  // Also the offset in history at which the block starts.
  int dictSize;
  int blockSize;
};

DictionaryCase MakeDictionaryCase() {
  // The two sizes must add up to the sample's, 40000 + 20000 = 60000, as the block is read from
  // offset dictSize to the end.
  DictionaryCase c{SampleData(60000, 11), 40000, 20000};
  return c;
}

// Packs the block with the dictionary loaded by the given function, so both loaders share one
// path. The stream refers to the dictionary where it lies, so c.history must stay in place until
// compression is done. A failed compression leaves packed empty and returns 0, which callers must
// check.
int CompressWithDictionary(const DictionaryCase& c, std::vector<char>& packed,
                           int (*load)(LZ4_stream_t*, const char*, int)) {
  LZ4_stream_t* stream = LZ4_createStream();
  // A loader returns how many bytes it kept, at most the last 64 KB. The 40000 used here are kept
  // whole.
  EXPECT_EQ(c.dictSize > 65536 ? 65536 : c.dictSize, load(stream, c.history.data(), c.dictSize));
  packed.resize(static_cast<size_t>(LZ4_compressBound(c.blockSize)));
  const int size =
      LZ4_compress_fast_continue(stream, c.history.data() + c.dictSize, packed.data(), c.blockSize, Size(packed), 1);
  LZ4_freeStream(stream);
  packed.resize(static_cast<size_t>(size));
  return size;
}

// Decodes the block with the safe, partial and fast dictionary decoders and compares each result
// with the original. The output lies apart from the history, so matches that reach before the
// block must be resolved through dict. The block must really contain such matches, or the first
// check fails.
void ExpectDecodesWithDictionary(const DictionaryCase& c, const std::vector<char>& packed, const char* what) {
  const char* dict = c.history.data();
  const char* block = c.history.data() + c.dictSize;
  std::vector<char> out(static_cast<size_t>(c.blockSize));
  // Without the dictionary the block cannot be decoded.
  EXPECT_LT(LZ4_decompress_safe(packed.data(), out.data(), Size(packed), Size(out)), 0) << what;

  EXPECT_EQ(c.blockSize,
            LZ4_decompress_safe_usingDict(packed.data(), out.data(), Size(packed), Size(out), dict, c.dictSize))
      << what;
  EXPECT_EQ(0, std::memcmp(block, out.data(), out.size())) << what;

  std::fill(out.begin(), out.end(), 0);
  const int partial =
      LZ4_decompress_safe_partial_usingDict(packed.data(), out.data(), Size(packed), 500, Size(out), dict, c.dictSize);
  // ASSERT leaves only this helper; the calling test goes on. It has to come before the cast to
  // size_t below.
  ASSERT_GE(partial, 500) << what;
  EXPECT_EQ(0, std::memcmp(block, out.data(), static_cast<size_t>(partial))) << what;

  std::fill(out.begin(), out.end(), 0);
  // The fast decoder is given the decompressed size and returns the bytes it read, hence the
  // comparison with the packed size.
  EXPECT_EQ(Size(packed), LZ4_decompress_fast_usingDict(packed.data(), out.data(), c.blockSize, dict, c.dictSize))
      << what;
  EXPECT_EQ(0, std::memcmp(block, out.data(), out.size())) << what;
}

TEST(Lz4Exports, LoadDictAndLoadDictSlow) {
  const DictionaryCase c = MakeDictionaryCase();
  std::vector<char> packed;
  ASSERT_GT(CompressWithDictionary(c, packed, &LZ4_loadDict), 0);
  ExpectDecodesWithDictionary(c, packed, "loadDict");
  // packed can be reused because the helper resizes it. The loaders differ in how they index the
  // dictionary, not in the block format, so the same decoders check both.
  ASSERT_GT(CompressWithDictionary(c, packed, &LZ4_loadDictSlow), 0);
  ExpectDecodesWithDictionary(c, packed, "loadDictSlow");
}

TEST(Lz4Exports, AttachDictionary) {
  const DictionaryCase c = MakeDictionaryCase();
  LZ4_stream_t* dictionary = LZ4_createStream();
  LZ4_stream_t* working = LZ4_createStream();
  LZ4_loadDict(dictionary, c.history.data(), c.dictSize);
  LZ4_resetStream_fast(working);
  // The working stream refers to the dictionary stream instead of copying it, so that stream is
  // freed only after compression. The reset comes first because it would drop an attached
  // dictionary.
  LZ4_attach_dictionary(working, dictionary);
  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(c.blockSize)));
  const int size =
      LZ4_compress_fast_continue(working, c.history.data() + c.dictSize, packed.data(), c.blockSize, Size(packed), 1);
  LZ4_freeStream(working);
  LZ4_freeStream(dictionary);
  ASSERT_GT(size, 0);
  packed.resize(static_cast<size_t>(size));
  ExpectDecodesWithDictionary(c, packed, "attach_dictionary");
}

TEST(Lz4Exports, SaveDictKeepsHistoryAcrossBuffers) {
  const std::vector<char> first = SampleData(30000, 21);
  std::vector<char> second = SampleData(30000, 21);  // repeats the first: only matches into history
  LZ4_stream_t* stream = LZ4_createStream();
  std::vector<char> packedFirst(static_cast<size_t>(LZ4_compressBound(Size(first))));
  ASSERT_GT(LZ4_compress_fast_continue(stream, first.data(), packedFirst.data(), Size(first), Size(packedFirst), 1), 0);
  std::vector<char> saved(65536);
  // Copies the history into saved and points the stream there, so the next block matches against
  // the copy and not against first. The decoder must be given the same bytes. All 30000 are
  // expected back, as they fit within 64 KB.
  const int savedSize = LZ4_saveDict(stream, saved.data(), Size(saved));
  EXPECT_EQ(Size(first), savedSize);
  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(Size(second))));
  const int size = LZ4_compress_fast_continue(stream, second.data(), packed.data(), Size(second), Size(packed), 1);
  LZ4_freeStream(stream);
  ASSERT_GT(size, 0);
  // An exact repeat is nearly one long match. Its length costs about one byte per 255, so 30000
  // bytes need roughly 118 plus a little overhead.
  EXPECT_LT(size, 1000) << "the second buffer should refer back to the saved history";
  std::vector<char> out(second.size());
  EXPECT_EQ(Size(second),
            LZ4_decompress_safe_usingDict(packed.data(), out.data(), size, Size(out), saved.data(), savedSize));
  EXPECT_EQ(second, out);
}

TEST(Lz4Exports, WithPrefix64k) {
  const std::vector<char> all = SampleData(65536 + 30000, 31);
  LZ4_stream_t* stream = LZ4_createStream();
  LZ4_loadDict(stream, all.data(), 65536);
  std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(30000)));
  const int size = LZ4_compress_fast_continue(stream, all.data() + 65536, packed.data(), 30000, Size(packed), 1);
  LZ4_freeStream(stream);
  ASSERT_GT(size, 0);

  for (int fast = 0; fast < 2; ++fast) {
    std::vector<char> out(all.size(), 0);
    std::memcpy(out.data(), all.data(), 65536);  // the 64 KB in front of the destination
    // These decoders take no dictionary pointer: they read matches straight from the 64 KB in
    // front of dst, so dst cannot be the start of the buffer.
    char* dst = out.data() + 65536;
    if (fast) {
      EXPECT_EQ(size, LZ4_decompress_fast_withPrefix64k(packed.data(), dst, 30000));
    } else {
      EXPECT_EQ(30000, LZ4_decompress_safe_withPrefix64k(packed.data(), dst, size, 30000));
    }
    // Compares the prefix too, which shows that the decoder left it unchanged.
    EXPECT_EQ(all, out) << (fast ? "fast" : "safe");
  }
}

// --- Streaming: blocks that refer to earlier blocks, decoded through a ring buffer.

TEST(Lz4Exports, StreamingThroughRingBuffers) {
  const int kMaxBlock = 4096;
  const std::vector<char> src = SampleData(400000, 41);
  // Compression side: the stream keeps the previous blocks where they lie in `src`.
  LZ4_stream_t* stream = LZ4_createStream();
  std::vector<std::vector<char>> packed;
  std::vector<int> blockSizes;
  for (int pos = 0, n = 0; pos < Size(src); ++n) {
    // Varies the sizes between 1000 and 4095, below kMaxBlock: n = 1 gives 1397, and n = 8 gives
    // 1000 + 3176 % 3096 = 1080. The last block takes what is left and may be shorter.
    const int blockSize = std::min(Size(src) - pos, 1000 + (n * 397) % (kMaxBlock - 1000));
    std::vector<char> p(static_cast<size_t>(LZ4_compressBound(blockSize)));
    const int size = LZ4_compress_fast_continue(stream, src.data() + pos, p.data(), blockSize, Size(p), 1);
    ASSERT_GT(size, 0);
    p.resize(static_cast<size_t>(size));
    packed.push_back(p);
    blockSizes.push_back(blockSize);
    pos += blockSize;
  }
  LZ4_freeStream(stream);

  for (int fast = 0; fast < 2; ++fast) {
    LZ4_streamDecode_t* decode = LZ4_createStreamDecode();
    // Starts without a dictionary; 1 means success. Each decoder gets its own stream, as the
    // history of one run must not leak into the next.
    ASSERT_EQ(1, LZ4_setStreamDecode(decode, nullptr, 0));
    // 65536 + 14 + 4096 = 69646 bytes, enough that a block written after a wrap does not destroy
    // history that later blocks refer to.
    std::vector<char> ring(static_cast<size_t>(LZ4_decoderRingBufferSize(kMaxBlock)));
    size_t ringPos = 0;
    size_t srcPos = 0;
    for (size_t i = 0; i < packed.size(); ++i) {
      // Wraps unless a block of the largest size fits, whatever the next one's real size, because
      // the safe decoder is told it may use kMaxBlock bytes.
      if (ringPos + kMaxBlock > ring.size()) ringPos = 0;
      const int expected = blockSizes[i];
      char* dst = ring.data() + ringPos;
      const int got = fast ? LZ4_decompress_fast_continue(decode, packed[i].data(), dst, expected)
                           : LZ4_decompress_safe_continue(decode, packed[i].data(), dst, Size(packed[i]), kMaxBlock);
      // The fast decoder returns bytes read, the safe one bytes written.
      ASSERT_EQ(fast ? Size(packed[i]) : expected, got) << "block " << i;
      // Compared at once, since a later wrap overwrites this part of the ring.
      ASSERT_EQ(0, std::memcmp(src.data() + srcPos, dst, static_cast<size_t>(expected))) << "block " << i;
      ringPos += static_cast<size_t>(expected);
      srcPos += static_cast<size_t>(expected);
    }
    LZ4_freeStreamDecode(decode);
  }
}

TEST(Lz4Exports, LegacyStreamingNames) {
  const std::vector<char> src = SampleData(40000, 51);
  alignas(8) static char legacyState[16416];
  for (int limited = 0; limited < 2; ++limited) {
    void* stream = LZ4_create(nullptr);
    ASSERT_NE(nullptr, stream);
    // Room for two blocks of at most 20000 + 78 + 16 = 20094 bytes each. The second is written
    // right behind the first, at offset a.
    std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(20000)) * 2);
    const int a = limited ? LZ4_compress_limitedOutput_continue(static_cast<LZ4_stream_t*>(stream), src.data(),
                                                                packed.data(), 20000, LZ4_compressBound(20000))
                          : LZ4_compress_continue(static_cast<LZ4_stream_t*>(stream), src.data(), packed.data(), 20000);
    ASSERT_GT(a, 0);
    // This source follows the first block directly in memory, so the stream can match back into
    // it.
    const int b = limited ? LZ4_compress_limitedOutput_continue(static_cast<LZ4_stream_t*>(stream), src.data() + 20000,
                                                                packed.data() + a, 20000, LZ4_compressBound(20000))
                          : LZ4_compress_continue(static_cast<LZ4_stream_t*>(stream), src.data() + 20000,
                                                  packed.data() + a, 20000);
    ASSERT_GT(b, 0);
    // The stream's dictionary is the history it has seen: both contiguous blocks, from the first.
    EXPECT_EQ(src.data(), LZ4_slideInputBuffer(stream));
    LZ4_freeStream(static_cast<LZ4_stream_t*>(stream));

    std::vector<char> out(src.size());
    ASSERT_EQ(20000, LZ4_decompress_safe(packed.data(), out.data(), a, 20000));
    // The first block's output serves as the dictionary, so it must be decoded before this call.
    ASSERT_EQ(20000, LZ4_decompress_safe_usingDict(packed.data() + a, out.data() + 20000, b, 20000, out.data(), 20000));
    EXPECT_EQ(src, out);
  }

  // Filled with a nonzero byte so that the zeros found afterwards can only come from the reset.
  // The fill is repeated below so that the second reset is tested on its own.
  std::memset(legacyState, 0x5C, sizeof(legacyState));
  EXPECT_EQ(0, LZ4_resetStreamState(legacyState, nullptr));
  std::vector<char> zero(sizeof(legacyState), 0);
  EXPECT_EQ(0, std::memcmp(zero.data(), legacyState, zero.size()));
  std::memset(legacyState, 0x5C, sizeof(legacyState));
  LZ4_resetStream(reinterpret_cast<LZ4_stream_t*>(legacyState));
  EXPECT_EQ(0, std::memcmp(zero.data(), legacyState, zero.size()));
}

}  // namespace
}  // namespace bw::test
