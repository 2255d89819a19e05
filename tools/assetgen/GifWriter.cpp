/*
 * Builds a GIF in memory and then writes it in one go. encode() reduces the picture to a palette,
 * writes header, colours and image descriptor, and hands the indices to compress(). That function
 * turns runs of indices into codes of growing width, and CodeStream packs them into
 * length-prefixed blocks.
 */
#include "GifWriter.h"

#include "PaletteQuantizer.h"

#include <QFile>
#include <unordered_map>

namespace {

// Packs variable-width LZW codes least significant bit first into the
// 255-byte sub-blocks GIF stores them in.
class CodeStream {
public:
    explicit CodeStream(QByteArray& out) : out_(out) {}
    void put(int code, int width)
    {
        // Fewer than 8 bits remain from the previous call and a code has at most 12, so the 32-bit
        // buffer cannot overflow.
        bits_ |= std::uint32_t(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            byte(char(bits_ & 0xff));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void finish()
    {
        // The last partial byte is padded with zero bits. The block is flushed only when it holds
        // something, because a length of 0 is the terminator that follows.
        if (count_ > 0)
            byte(char(bits_ & 0xff));
        if (!block_.isEmpty())
            flush();
        out_.append('\0');
    }

private:
    void byte(char b)
    {
        block_.append(b);
        if (block_.size() == 255)
            flush();
    }
    void flush()
    {
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }
    QByteArray& out_;
    QByteArray block_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Needs at least one pixel, since the first one becomes the initial prefix. The table maps a known
// run plus one more index to the code of the longer run.
void compress(const std::vector<unsigned char>& pixels, int min_code_size, QByteArray& out)
{
    const int clear = 1 << min_code_size, end = clear + 1;
    CodeStream stream(out);
    std::unordered_map<std::uint32_t, int> table;
    int next_code = end + 1, width = min_code_size + 1;
    stream.put(clear, width);
    int prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        // A prefix stays below 4096 and an index below 256, so the pair fits into 20 bits without
        // collisions.
        const std::uint32_t key = (std::uint32_t(prefix) << 8) | pixels[i];
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        stream.put(prefix, width);
        table.emplace(key, next_code);
        // The decoder adds its entries one code later, so the width grows only once the new entry
        // itself no longer fits. With 3-bit codes, entry 7 keeps the width and entry 8 raises it
        // to 4.
        if (next_code >= (1 << width))
            ++width;
        if (next_code == 4095) {
            // Table full: start over rather than keep a stale dictionary.
            stream.put(clear, width);
            table.clear();
            next_code = end + 1;
            width = min_code_size + 1;
        } else {
            ++next_code;
        }
        prefix = pixels[i];
    }
    stream.put(prefix, width);
    stream.put(end, width);
    stream.finish();
}

}  // namespace

QByteArray GifWriter::encode(const QImage& image)
{
    const PaletteQuantizer::Result q = PaletteQuantizer::quantize(image);
    int bits = 1;
    // Finds the smallest power of two that holds the palette: 5 colours give 3 bits and 8 entries,
    // the last three filled with black. The header field has room for at most 8 bits.
    while ((1 << bits) < int(q.palette.size()))
        ++bits;

    QByteArray out("GIF89a");
    put16(out, image.width());
    put16(out, image.height());
    out.append(char(0x80 | ((bits - 1) << 4) | (bits - 1)));   // global palette of 2^bits entries
    out.append('\0');                                         // background index
    out.append('\0');                                         // square pixels
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < int(q.palette.size()) ? q.palette[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(',');
    put16(out, 0);
    put16(out, 0);
    put16(out, image.width());
    put16(out, image.height());
    out.append('\0');   // no local palette, not interlaced
    // GIF requires a code size of at least 2, even for a two-colour picture with a 1-bit palette.
    const int min_code_size = std::max(2, bits);
    out.append(char(min_code_size));
    compress(q.indices, min_code_size, out);
    out.append(';');
    return out;
}

bool GifWriter::write(const QImage& image, const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray data = encode(image);
    // A short write counts as failure too, not just an error result. The file has already been
    // truncated by then.
    if (file.write(data) != data.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
