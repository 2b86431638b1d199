/*
 * Packs a text into a link and opens such links again, supplying the hashing and the raw deflate
 * work that the link code needs. Making a link hashes the plain text, compresses it and joins the
 * two; opening passes the address on with the matching unpack and hash functions. Unpacking
 * reports how the data ended, so that cut, damaged, oversized and overlong input stay distinct.
 */
#include "recording/share_link.h"

#include <nettle/sha2.h>
#include <zlib.h>

#include <algorithm>
#include <optional>

#include "recording/recording_file.h"
#include "recording/share_link_text.h"
#include "recording/shipped_fighters.h"

namespace {

// Returns the 32 raw digest bytes, which may include zeros; Sha256Hex gives the readable form.
std::string Sha256(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::string digest(SHA256_DIGEST_SIZE, '\0');
  sha256_digest(&context, SHA256_DIGEST_SIZE, reinterpret_cast<std::uint8_t*>(digest.data()));
  return digest;
}

std::string DeflateRaw(std::string_view bytes) {
  z_stream stream{};
  // The strongest compression, as raw deflate (no zlib header): what the
  // browser's CompressionStream("deflate-raw") reads and writes.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives room for the worst case, so one Z_FINISH call can write everything; the
  // string is then shrunk to what was made.
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

using Inflated = Unpacked;
// At most `limit` bytes are made, so a small link cannot cost more than a file.
Inflated InflateRaw(std::string_view compressed, std::size_t limit) {
  Inflated result;
  z_stream stream{};
  inflateInit2(&stream, -15);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    result.bytes.append(chunk.data(), chunk.size() - stream.avail_out);
    // Tested after each chunk, so a kTooLarge result can hold up to 64 KiB more than the limit.
    if (result.bytes.size() > limit) {
      result.end = Inflated::End::kTooLarge;
      break;
    }
    if (status == Z_STREAM_END) {
      // The bits after the last block are 0, as deflate writes them: a link
      // with a letter changed there is damaged, though it unpacks the same.
      const int spareBits = stream.data_type & 7;
      const auto lastByte = static_cast<unsigned char>(compressed.back());
      // Deflate fills bytes from the low bit, so the spare bits are the top ones: with 3 spare,
      // lastByte >> 5 must be 0, which 0x1f passes and 0x3f does not. Testing avail_in first
      // ensures that the last byte is the one the stream ended in.
      if (stream.avail_in != 0 || (spareBits > 0 && (lastByte >> (8 - spareBits)) != 0))
        result.end = Inflated::End::kRunsOn;
      break;
    }
    // Input used up with room left in the chunk means the stream stopped before its end. A full
    // chunk proves nothing, as more output may be pending, so the loop goes round again.
    if (status == Z_BUF_ERROR ||
        (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
      result.end = Inflated::End::kCut;
      break;
    }
    if (status != Z_OK) {
      result.end = Inflated::End::kDamaged;
      break;
    }
  }
  inflateEnd(&stream);
  return result;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : Sha256(bytes)) {
    // The cast keeps bytes from 0x80 up from giving a negative index where char is signed.
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string MakeShareLink(LinkKind kind, std::string_view text) {
  // The digest covers the text before compression, so it can be compared with the unpacked bytes.
  return LinkFragment(kind, LinkBytesHead(Sha256(text)) + DeflateRaw(text));
}

namespace {
// The lambdas capture nothing, so the tools hold no state between calls.
LinkTools NativeTools() {
  return {.inflate = [](std::string_view packed,
                        std::size_t limit) { return InflateRaw(packed, limit); },
          .sha256 = [](std::string_view bytes) { return Sha256(bytes); }};
}
}  // namespace

std::variant<OpenedLink, LinkFault> OpenShareLink(std::string_view address) {
  return OpenShareLink(address, NativeTools());
}

CheckedRecording ReadCheckedLink(std::string_view address) {
  return ReadCheckedLink(address, NativeTools(), ShippedFighters());
}
