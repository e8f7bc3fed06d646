/*
 * Holds a list's cells as a 64-bit value plus a type each, kept in page-sized chunks. A text or
 * byte cell holds a reference into page-sized blocks of length-prefixed data, or into large_ when
 * the data is long. Date-shaped texts are packed into their digits. Short texts that repeat are
 * shared per column through a hash table. reset must come first, since it sizes the sharing tables
 * by column count. Pages given up by reset, trim or the destructor go to a process-wide spare
 * pool, and later stores take them from there.
 */
#include "platform/db/CellStore.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// A block reference keeps the offset in its low 21 bits and the block index above them.
constexpr size_t kBlockBits = 21;                 // a text block is one page
constexpr size_t kBlockBytes = size_t(1) << kBlockBits;
// Texts of 65536 bytes or more go to large_; below that size the length varint fits in three
// bytes.
constexpr size_t kLargeBytes = size_t(1) << 16;   // longer texts get an allocation of their own
// A reference with the top bit set indexes large_; kEmptyRef, with every bit set, stands for empty
// data.
constexpr quint64 kLargeRef = quint64(1) << 63;
constexpr quint64 kEmptyRef = ~quint64(0);
constexpr size_t kSharedMaxBytes = 96;            // longer texts rarely repeat

// Folds only ASCII A to Z to lower case; other bytes, UTF-8 included, compare by unsigned value,
// and a prefix sorts first. Example: "abc" against "ABD" meets c and d and gives -1.
int foldedCompare(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Callers check the length first, so every index lies inside t.
bool digitsAt(std::string_view t, std::initializer_list<size_t> at)
{
    for (size_t i : at)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// Reads the digits at the given positions, in that order, as one decimal number.
quint64 digitsValue(std::string_view t, std::initializer_list<size_t> at)
{
    quint64 v = 0;
    for (size_t i : at) v = v * 10 + static_cast<quint64>(t[i] - '0');
    return v;
}

// Writes the low n decimal digits right to left with zero padding: v 7 with n 2 gives "07".
void writeDigits(char* out, quint64 v, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

}  // namespace

// Memory given back by one store and taken by the next: a window that opens a new list
// finds its pages already mapped instead of faulting each one in. Bounded, so that a
// closed long list does not stay held.
struct CellStore::Spare {
    static constexpr size_t kMaxChunks = 16;   // 32 MB
    static constexpr size_t kMaxBlocks = 8;    // 16 MB
    // One pool serves every store in the process, so each use takes the lock.
    std::mutex lock;
    std::vector<ChunkPtr> chunks;
    std::vector<BlockPtr> blocks;

    static Spare& instance()
    {
        static Spare spare;
        return spare;
    }
};

// A column's texts seen so far, by hash, for as long as sharing pays: a column whose
// texts hardly repeat stops looking.
struct CellStore::Dedup {
    // A slot identifies a stored text by its reference, its 32-bit hash and its length, so most
    // mismatches are rejected without reading the block.
    struct Slot {
        quint64 ref;
        quint32 hash;
        quint32 length;   // UINT32_MAX: empty slot
    };
    std::vector<Slot> table;
    size_t used = 0;
    size_t lookups = 0;
    size_t hits = 0;
    bool off = false;

    // Table sizes must stay powers of two because probing masks with size minus one; the old slots
    // are placed again by linear probing from their hash.
    void resize(size_t n)
    {
        std::vector<Slot> old(n, Slot{0, 0, UINT32_MAX});
        old.swap(table);
        for (const Slot& s : old)
            if (s.length != UINT32_MAX) {
                size_t i = s.hash & (table.size() - 1);
                while (table[i].length != UINT32_MAX) i = (i + 1) & (table.size() - 1);
                table[i] = s;
            }
    }
};

void* CellStore::newPage(bool longList)
{
    // The page is aligned to its own size and left uninitialised; it must be freed through
    // PageDeleter, which passes the same alignment.
    void* page = ::operator new(kPageBytes, std::align_val_t{kPageBytes});
#if defined(MADV_HUGEPAGE)
    // Only a list that has filled a page already is worth large pages: a short list
    // touches a few small pages of its first one and leaves the rest unmapped. Only a
    // hint: where large pages are off or scarce the page is made of small ones.
    if (longList) madvise(page, kPageBytes, MADV_HUGEPAGE);
#else
    Q_UNUSED(longList);
#endif
    return page;
}

void CellStore::PageDeleter::operator()(void* page) const
{
    ::operator delete(page, std::align_val_t{kPageBytes});
}

CellStore::CellStore() = default;

CellStore::~CellStore()
{
    // Zeroing the counts makes trim treat every chunk and block as surplus, so they go to the
    // spare pool up to its limits and the rest are freed.
    count_ = 0;
    block_ = 0;
    blockUsed_ = 0;
    trim();
}

void CellStore::reset(int columns)
{
    // Chunks and blocks already held are kept and refilled from the start; only the large texts
    // and the sharing tables are dropped, leaving one empty table slot per column.
    columns_ = columns;
    column_ = 0;
    count_ = 0;
    fill_ = nullptr;
    // With fill_ null and fillAt_ at kChunkCells there is no room left, and nextChunk is what
    // supplies a chunk and sets fillAt_ back to zero.
    fillAt_ = kChunkCells;
    block_ = 0;
    blockUsed_ = 0;
    large_.clear();
    dedup_.clear();
    dedup_.resize(static_cast<size_t>(std::max(columns, 0)));
}

void CellStore::trim()
{
    // Rounded up: one cell or kChunkCells cells both need one chunk. A block is kept once anything
    // has been written to one.
    const size_t chunksNeeded = (count_ + kChunkCells - 1) / kChunkCells;
    const size_t blocksNeeded = block_ == 0 && blockUsed_ == 0 ? 0 : block_ + 1;
    if (chunks_.size() > chunksNeeded || blocks_.size() > blocksNeeded) {
        Spare& spare = Spare::instance();
        const std::lock_guard<std::mutex> hold(spare.lock);
        while (chunks_.size() > chunksNeeded) {
            // A surplus page that the pool has no room for is freed by pop_back.
            if (spare.chunks.size() < Spare::kMaxChunks) spare.chunks.push_back(std::move(chunks_.back()));
            chunks_.pop_back();
        }
        while (blocks_.size() > blocksNeeded) {
            if (spare.blocks.size() < Spare::kMaxBlocks) spare.blocks.push_back(std::move(blocks_.back()));
            blocks_.pop_back();
        }
    }
    chunks_.shrink_to_fit();
    blocks_.shrink_to_fit();
    large_.shrink_to_fit();
    // After a trim, dedup_ is empty, so texts are stored without sharing until the next reset.
    dedup_.clear();
    dedup_.shrink_to_fit();
}

void CellStore::nextChunk()
{
    // The chunk the next cell falls into; after a reset it is often already held and is reused as
    // it is.
    const size_t index = count_ / kChunkCells;
    if (index == chunks_.size()) {
        Spare& spare = Spare::instance();
        const std::lock_guard<std::mutex> hold(spare.lock);
        if (!spare.chunks.empty()) {
            chunks_.push_back(std::move(spare.chunks.back()));
            spare.chunks.pop_back();
        } else {
            // Not zeroed: every cell is written before it is read.
            chunks_.emplace_back(static_cast<Chunk*>(newPage(index > 0)));
        }
    }
    fill_ = chunks_[index].get();
    fillAt_ = 0;
}

CellStore::BlockPtr CellStore::newBlock(bool longList)
{
    static_assert(kBlockBytes == kPageBytes);
    Spare& spare = Spare::instance();
    const std::lock_guard<std::mutex> hold(spare.lock);
    // store asks for the first block with the short-list hint and for later ones with the
    // long-list hint.
    if (spare.blocks.empty()) return BlockPtr(static_cast<char*>(newPage(longList)));
    BlockPtr block = std::move(spare.blocks.back());
    spare.blocks.pop_back();
    return block;
}

void CellStore::addReal(double v)
{
    quint64 bits;
    // The bit pattern of the double is copied, so realValue gives back exactly the same value.
    std::memcpy(&bits, &v, sizeof bits);
    put(Real, bits);
}

void CellStore::setReal(size_t cell, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    set(cell, Real, bits);
}

double CellStore::realValue(size_t cell) const
{
    const quint64 bits = raw(cell);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void CellStore::set(size_t cell, Type type, quint64 value)
{
    // The cell must already lie in a held chunk; set never adds chunks.
    Chunk& c = *chunks_[cell / kChunkCells];
    c.value[cell % kChunkCells] = value;
    c.type[cell % kChunkCells] = type;
}

bool CellStore::packDate(std::string_view t, Type* type, quint64* value)
{
    // Accepts only "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss" with digits in every other place. The
    // digits, read left to right, form one number: year times 10000 plus month times 100 plus day
    // for a Date, and 14 digits for a Moment.
    if (t.size() != 10 && t.size() != 19) return false;
    if (t[4] != '-' || t[7] != '-' || !digitsAt(t, {0, 1, 2, 3, 5, 6, 8, 9})) return false;
    if (t.size() == 10) {
        *type = Date;
        *value = digitsValue(t, {0, 1, 2, 3, 5, 6, 8, 9});
        return true;
    }
    if (t[10] != ' ' || t[13] != ':' || t[16] != ':' || !digitsAt(t, {11, 12, 14, 15, 17, 18})) return false;
    *type = Moment;
    *value = digitsValue(t, {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18});
    return true;
}

void CellStore::addText(std::string_view text)
{
    Type type;
    quint64 value;
    // A date-shaped text is kept packed rather than as text, and bytes writes the same characters
    // back out.
    if (packDate(text, &type, &value)) put(type, value);
    else put(Text, storeShared(column_, text));
}

void CellStore::addBytes(std::string_view bytes)
{
    put(Bytes, store(bytes));
}

void CellStore::setText(size_t cell, std::string_view text)
{
    Type type;
    quint64 value;
    // An overwrite stores a fresh copy and never reads or adds to the column's sharing table.
    if (packDate(text, &type, &value)) set(cell, type, value);
    else set(cell, Text, store(text));
}

void CellStore::setBytes(size_t cell, std::string_view bytes)
{
    set(cell, Bytes, store(bytes));
}

quint64 CellStore::store(std::string_view bytes)
{
    // The return is kEmptyRef for no bytes, an index into large_ for long data, and otherwise a
    // block index and offset.
    if (bytes.empty()) return kEmptyRef;
    if (bytes.size() >= kLargeBytes) {
        large_.emplace_back(bytes);
        return kLargeRef | (large_.size() - 1);
    }
    // Length as a varint (at most 3 bytes below kLargeBytes), then the bytes.
    const size_t need = bytes.size() + 3;
    // Reserving three length bytes for every text can leave up to two bytes at a block's end
    // unused.
    if (blocks_.empty()) {
        blocks_.push_back(newBlock(false));
    } else if (blockUsed_ + need > kBlockBytes) {
        ++block_;
        blockUsed_ = 0;
        // After a reset the next block may already be held, so a new one is taken only past the
        // end.
        if (block_ == blocks_.size()) blocks_.push_back(newBlock(true));
    }
    char* p = blocks_[block_].get() + blockUsed_;
    const quint64 ref = (quint64(block_) << kBlockBits) | blockUsed_;
    size_t n = bytes.size();
    // The length is written in 7-bit groups, lowest first, with the high bit meaning more follow:
    // 300 becomes 0xAC 0x02.
    while (n >= 0x80) {
        *p++ = static_cast<char>((n & 0x7f) | 0x80);
        n >>= 7;
    }
    *p++ = static_cast<char>(n);
    std::memcpy(p, bytes.data(), bytes.size());
    blockUsed_ = static_cast<size_t>(p + bytes.size() - blocks_[block_].get());
    return ref;
}

std::string_view CellStore::stored(quint64 ref) const
{
    // kEmptyRef is tested before the large bit, because it has that bit set too.
    if (ref == kEmptyRef) return {};
    if (ref & kLargeRef) return large_[ref & ~kLargeRef];
    const unsigned char* p =
        reinterpret_cast<const unsigned char*>(blocks_[ref >> kBlockBits].get() + (ref & (kBlockBytes - 1)));
    size_t n = 0;
    int shift = 0;
    while (*p & 0x80) {
        n |= size_t(*p++ & 0x7f) << shift;
        shift += 7;
    }
    n |= size_t(*p++) << shift;
    return {reinterpret_cast<const char*>(p), n};
}

quint64 CellStore::storeShared(int column, std::string_view text)
{
    // Only non-empty texts of up to 96 bytes, in columns counted at reset, are shared. A hit
    // returns the reference of an earlier copy, so several cells can point at the same bytes.
    if (text.empty() || text.size() > kSharedMaxBytes || column >= static_cast<int>(dedup_.size()))
        return store(text);
    std::unique_ptr<Dedup>& d = dedup_[column];
    if (!d) {
        d = std::make_unique<Dedup>();
        // A table starts at 1024 slots and grows fourfold.
        d->resize(1024);
    }
    if (d->off) return store(text);
    const quint32 hash = static_cast<quint32>(std::hash<std::string_view>{}(text));
    const size_t mask = d->table.size() - 1;
    size_t i = hash & mask;
    ++d->lookups;
    for (;; i = (i + 1) & mask) {
        const Dedup::Slot& s = d->table[i];
        if (s.length == UINT32_MAX) break;
        // Hash and length weed out most slots; the stored bytes decide.
        if (s.hash == hash && s.length == text.size() && stored(s.ref) == text) {
            ++d->hits;
            return s.ref;
        }
    }
    const quint64 ref = store(text);
    // i is the empty slot where probing stopped.
    d->table[i] = Dedup::Slot{ref, hash, static_cast<quint32>(text.size())};
    // Checked early and then now and then: a column of mostly different texts stops
    // looking (its table would cost more than it saves), and no column's table grows past
    // a few megabytes.
    if ((d->lookups == 2048 || (d->lookups & 0xffff) == 0) && d->hits * 8 < d->lookups) d->off = true;
    // Keeps the table at most half full, growing 1024, 4096, and so on up to 1048576 slots; at
    // that size the column stops sharing instead of growing.
    if (++d->used * 2 > d->table.size()) {
        if (d->table.size() >= (size_t(1) << 20)) d->off = true;
        else d->resize(d->table.size() * 4);
    }
    // Texts already shared keep their references after the table is freed.
    if (d->off) {
        d->table.clear();
        d->table.shrink_to_fit();
    }
    return ref;
}

std::string_view CellStore::bytes(size_t cell, char (&buffer)[20]) const
{
    const quint64 v = raw(cell);
    switch (type(cell)) {
    // Text and Bytes return a view into the store; Date and Moment are written into the caller's
    // buffer, which must outlive the view; all other types give an empty view.
    case Text: case Bytes: return stored(v);
    case Date:
        writeDigits(buffer, v / 10000, 4);
        buffer[4] = '-';
        writeDigits(buffer + 5, v / 100 % 100, 2);
        buffer[7] = '-';
        writeDigits(buffer + 8, v % 100, 2);
        return {buffer, 10};
    case Moment:
        // A Moment holds 14 digits, so dividing by 10^10 leaves the four year digits.
        writeDigits(buffer, v / 10000000000ull, 4);
        buffer[4] = '-';
        writeDigits(buffer + 5, v / 100000000 % 100, 2);
        buffer[7] = '-';
        writeDigits(buffer + 8, v / 1000000 % 100, 2);
        buffer[10] = ' ';
        writeDigits(buffer + 11, v / 10000 % 100, 2);
        buffer[13] = ':';
        writeDigits(buffer + 14, v / 100 % 100, 2);
        buffer[16] = ':';
        writeDigits(buffer + 17, v % 100, 2);
        return {buffer, 19};
    default: return {};
    }
}

QString CellStore::text(size_t cell) const
{
    char buffer[20];
    const std::string_view b = bytes(cell, buffer);
    // Null and numeric cells come back as an empty string, because bytes has no text for them.
    return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

int CellStore::compare(size_t a, size_t b) const
{
    const Type ta = type(a), tb = type(b);
    // Nulls sort first, then numbers, then everything else.
    if (ta == Null || tb == Null) return ta == tb ? 0 : (ta == Null ? -1 : 1);
    const bool an = ta == Int || ta == Real;
    const bool bn = tb == Int || tb == Real;
    if (an && bn) {
        if (ta == Int && tb == Int) {
            const qint64 x = intValue(a), y = intValue(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // An Int against a Real is compared as two doubles.
        const double x = ta == Int ? static_cast<double>(intValue(a)) : realValue(a);
        const double y = tb == Int ? static_cast<double>(intValue(b)) : realValue(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (an != bn) return an ? -1 : 1;
    // Packed digits follow calendar order; a Date against a Moment falls through to text, where a
    // date that is a prefix of a moment sorts first.
    if (ta == tb && (ta == Date || ta == Moment)) {
        const quint64 x = raw(a), y = raw(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    char ba[20], bb[20];
    return foldedCompare(bytes(a, ba), bytes(b, bb));
}

size_t CellStore::memoryUsed() const
{
    // Every held chunk and block counts as a full page, however full it is.
    size_t n = (chunks_.size() + blocks_.size()) * kPageBytes;
    for (const std::string& s : large_) n += s.capacity();
    for (const auto& d : dedup_)
        if (d) n += d->table.capacity() * sizeof(Dedup::Slot);
    return n;
}
