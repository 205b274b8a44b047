/*
 * Provides two places for a store to keep its entries: a copy in memory, which lasts as long as
 * the backend, and a file of encoded text. For the file, a missing, unreadable or undecodable one
 * loads as empty, while save returns whether the file was replaced. Undecodable text is held from
 * load until the first save, which writes it to a second file beforehand.
 */
#include <utility>

#include "atomic_file.h"
#include "eng/log.h"
#include "eng/store.h"
#include "store_codec.h"

namespace eng {

namespace {

// Far above anything the game writes; a bigger file is not ours.
constexpr std::size_t kMaxStoreFileBytes = 1 << 20;

class MemoryStoreBackend final : public StoreBackend {
  public:
    explicit MemoryStoreBackend(StoreEntries initial) : entries_(std::move(initial)) {}
    StoreEntries load() override { return entries_; }
    bool save(const StoreEntries& entries) override {
        // Replaces the whole copy, so a key absent from the new entries is gone from the next
        // load.
        entries_ = entries;
        return true;
    }

  private:
    StoreEntries entries_;
};

class FileStoreBackend final : public StoreBackend {
  public:
    explicit FileStoreBackend(std::string path) : path_(std::move(path)) {}

    StoreEntries load() override {
        media::ReadResult file = media::readSmallFile(path_, kMaxStoreFileBytes);
        // Returns without a log line, unlike the unreadable case below.
        if (file.status == media::ReadStatus::Missing) return {};
        if (file.status == media::ReadStatus::Unreadable) {
            logTagged("engine", "store: cannot read %s, starting empty", path_.c_str());
            return {};
        }
        auto decoded = media::decodeStore(file.bytes);
        if (!decoded) {
            logTagged("engine", "store: %s is corrupt, starting empty (kept as %s.corrupt)", path_.c_str(),
                      path_.c_str());
            // Only held in memory for now; the .corrupt file appears with the first save, and
            // until then the original stays on disk as it was.
            corruptBytes_ = std::move(file.bytes);
            return {};
        }
        // Skipped values are not among the returned entries, so saving those entries writes a file
        // without them.
        if (decoded->skipped > 0) {
            logTagged("engine", "store: %s: ignored %d value(s) that are neither bool nor int", path_.c_str(),
                      decoded->skipped);
        }
        return std::move(decoded->entries);
    }

    bool save(const StoreEntries& entries) override {
        if (corruptBytes_) {
            if (!media::replaceFileAtomically(path_ + ".corrupt", *corruptBytes_)) {
                logTagged("engine", "store: could not keep the corrupt file as %s.corrupt", path_.c_str());
            }
            // Dropped after one attempt whatever its result, so later saves write only the store
            // file.
            corruptBytes_.reset();
        }
        return media::replaceFileAtomically(path_, media::encodeStore(entries));
    }

  private:
    std::string path_;
    // The unparsable content, kept aside before the first save overwrites it.
    std::optional<std::string> corruptBytes_;
};

}  // namespace

std::unique_ptr<StoreBackend> makeMemoryStoreBackend(StoreEntries initial) {
    return std::make_unique<MemoryStoreBackend>(std::move(initial));
}

std::unique_ptr<StoreBackend> makeFileStoreBackend(std::string path) {
    return std::make_unique<FileStoreBackend>(std::move(path));
}

}  // namespace eng
