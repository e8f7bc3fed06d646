#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The values of a list, row after row, kept small: 9 bytes a cell (8 of value, 1 of
// type) in fixed-size chunks, text in blocks of one arena. Nothing is ever moved while
// the list grows, so a long read never holds a second copy of what it read. Dates and
// moments in their text form are packed into the value; a text that repeats in a
// column (the contract's columns on each of its money lines) is kept once.
class CellStore {
public:
    enum Type : quint8 { Null, Int, Real, Text, Bytes, Date, Moment };

    CellStore();
    ~CellStore();
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;

    // Starts an empty list of that many columns; memory already held is reused.
    void reset(int columns);
    // Gives back what the current rows do not need (after a read, and when closed).
    void trim();

    // Appending, cell by cell in row order.
    void addNull() { put(Null, 0); }
    void addInt(qint64 v) { put(Int, static_cast<quint64>(v)); }
    void addReal(double v);
    void addText(std::string_view text);
    void addBytes(std::string_view bytes);

    size_t cellCount() const { return count_; }
    int columns() const { return columns_; }
    int rows() const { return columns_ ? static_cast<int>(count_ / columns_) : 0; }

    // Replaces a stored cell (an edited field).
    void setNull(size_t cell) { set(cell, Null, 0); }
    void setInt(size_t cell, qint64 v) { set(cell, Int, static_cast<quint64>(v)); }
    void setReal(size_t cell, double v);
    void setText(size_t cell, std::string_view text);
    void setBytes(size_t cell, std::string_view bytes);

    Type type(size_t cell) const { return chunk(cell).type[cell % kChunkCells]; }
    qint64 intValue(size_t cell) const { return static_cast<qint64>(raw(cell)); }
    double realValue(size_t cell) const;
    // Text and bytes as stored; dates and moments in their text form. buffer holds the
    // text of packed values and must outlive the view.
    std::string_view bytes(size_t cell, char (&buffer)[20]) const;
    QString text(size_t cell) const;

    // Orders two cells of one column: null first, numbers before text, text by bytes
    // with ASCII letters folded.
    int compare(size_t a, size_t b) const;

    // Bytes held, for the benchmarks.
    size_t memoryUsed() const;

private:
    // Cells and texts live in pages of 2 MB, the size of the processor's large pages:
    // a million-line list is then faulted in a few hundred times instead of tens of
    // thousands. A store's first page of each kind stays in small pages.
    static constexpr size_t kPageBytes = size_t(1) << 21;
    static constexpr size_t kChunkCells = kPageBytes / 9;   // value and type of a cell: 9 bytes
    struct Chunk {
        quint64 value[kChunkCells];
        Type type[kChunkCells];
    };
    static_assert(sizeof(Chunk) <= kPageBytes);
    struct PageDeleter {
        void operator()(void* page) const;
    };
    using ChunkPtr = std::unique_ptr<Chunk, PageDeleter>;
    using BlockPtr = std::unique_ptr<char, PageDeleter>;
    struct Dedup;
    struct Spare;

    static void* newPage(bool longList);
    const Chunk& chunk(size_t cell) const { return *chunks_[cell / kChunkCells]; }
    quint64 raw(size_t cell) const { return chunk(cell).value[cell % kChunkCells]; }
    void put(Type type, quint64 value)
    {
        if (fillAt_ == kChunkCells) nextChunk();
        fill_->value[fillAt_] = value;
        fill_->type[fillAt_] = type;
        ++fillAt_;
        if (++column_ == columns_) column_ = 0;
        ++count_;
    }
    void set(size_t cell, Type type, quint64 value);
    void nextChunk();
    static BlockPtr newBlock(bool longList);
    // Packs canonical date and moment texts; false for any other text.
    static bool packDate(std::string_view text, Type* type, quint64* value);
    quint64 store(std::string_view bytes);
    quint64 storeShared(int column, std::string_view text);
    std::string_view stored(quint64 ref) const;

    int columns_ = 0;
    int column_ = 0;        // the column the next added cell belongs to
    size_t count_ = 0;
    std::vector<ChunkPtr> chunks_;
    Chunk* fill_ = nullptr;           // the chunk being filled
    size_t fillAt_ = kChunkCells;     // the next cell in it
    // Text: blocks of one page filled in turn, each entry its length then its bytes; a
    // long text gets an allocation of its own.
    std::vector<BlockPtr> blocks_;
    size_t block_ = 0;       // the block being filled
    size_t blockUsed_ = 0;   // bytes used in it
    std::vector<std::string> large_;
    std::vector<std::unique_ptr<Dedup>> dedup_;   // per column
};
