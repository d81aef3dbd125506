/*
 * Does the store's command-line jobs: listing backups, restoring one, and moving a game out to or
 * in from a save code. Each job works on the data folder under the game's save name, and
 * SaveSummary::of decides whether a backup or store holds a game that can be restored or exported.
 * Restoring and importing differ only in where the new content comes from; both end in
 * replaceStore, which keeps the current store before writing over it. Bad input is turned away
 * before replaceStore is reached.
 */
#include "app/SaveCommands.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/TimeText.h"
#include "engine/storage/LocalStore.h"
#include "engine/storage/StoreBackups.h"
#include "game/GameDisplay.h"
#include "game/saveTransfer/SaveCode.h"
#include "game/saveTransfer/SaveSummary.h"

namespace tallyhaven::app {

namespace {
// Gives the middle of importSave's sentence, hence the small letter and no full stop. With no
// default case, a compiler can warn when a new Problem has no words here. NONE gets an empty text,
// which importSave never asks for.
std::string refusalOf(SaveCode::Problem problem) {
    switch (problem) {
        case SaveCode::Problem::EMPTY:
            return "it is empty";
        case SaveCode::Problem::FOREIGN:
            return "it is not a Tallyhaven save code";
        case SaveCode::Problem::NEWER:
            return "it comes from a newer version of the game";
        case SaveCode::Problem::DAMAGED:
            return "the code is damaged or cut short";
        case SaveCode::Problem::NONE:
            break;
    }
    return "";
}
}  // namespace

// The clock and both streams are held by reference, so they must outlive this object.
SaveCommands::SaveCommands(std::filesystem::path dir, const engine::Clock& c, std::ostream& o,
                           std::ostream& e)
    : dataDir(std::move(dir)), clock(c), out(o), err(e) {}

int SaveCommands::listBackups() {
    engine::StoreBackups backups(engine::BackupShelf::forStore(dataDir, GameDisplay::NAME_FOR_SAVE), clock);
    const auto entries = backups.list();
    // Having no backups is an answer, not a refusal, so the status is 0.
    if (entries.empty()) {
        out << "no backups in " << dataDir.string() << "\n";
        return 0;
    }
    for (const auto& entry : entries) {
        // A backup that cannot be read or summarised still gets its line, so the player sees that
        // it exists and why it is no choice for restoring.
        const auto content = backups.read(entry);
        const auto summary = content ? SaveSummary::of(*content) : std::nullopt;
        out << engine::TimeText::utcSecond(entry.time) << "  "
            << (summary ? summary->describe() : "unreadable: cannot be restored") << "\n";
    }
    return 0;
}

int SaveCommands::restoreBackup(const std::string& when) {
    engine::StoreBackups backups(engine::BackupShelf::forStore(dataDir, GameDisplay::NAME_FOR_SAVE), clock);
    const auto entries = backups.list();
    std::optional<nlohmann::json> chosen;
    std::string name;
    if (when == LATEST) {
        // Takes the first entry in list order that can be read and summarised, so a damaged newest
        // backup is passed over for the next one.
        for (const auto& entry : entries) {
            auto content = backups.read(entry);
            if (content && SaveSummary::of(*content)) {
                chosen = std::move(content);
                name = engine::TimeText::utcSecond(entry.time);
                break;
            }
        }
        if (!chosen) {
            err << "tallyhaven: no backup in " << dataDir.string() << " can be restored\n";
            return 1;
        }
    } else {
        const auto second = engine::TimeText::parseUtcSecond(when);
        if (!second) {
            err << "tallyhaven: '" << when << "' is not a time as --list-backups prints it (nor " << LATEST
                << ")\n";
            return 1;
        }
        // Both times are compared as the text listBackups prints, so any part finer than a second
        // cannot spoil the match. If two entries print the same second, the first in the list is
        // taken.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return engine::TimeText::utcSecond(e.time) == engine::TimeText::utcSecond(*second);
        });
        if (it == entries.end()) {
            err << "tallyhaven: no backup was written at " << when << " (see --list-backups)\n";
            return 1;
        }
        chosen = backups.read(*it);
        // A backup named by its time gets no substitute when it is unreadable, unlike LATEST: the
        // player asked for that one.
        if (!chosen || !SaveSummary::of(*chosen)) {
            err << "tallyhaven: the backup of " << when << " is unreadable and cannot be restored\n";
            return 1;
        }
        name = engine::TimeText::utcSecond(it->time);
    }
    return replaceStore(*chosen, "restored the backup of " + name);
}

int SaveCommands::exportSave(const std::string& file) {
    engine::LocalStore store(dataDir, GameDisplay::NAME_FOR_SAVE);
    const auto content = store.read();
    const auto summary = SaveSummary::of(content);
    // Checked before the file is opened, because opening it truncates: a refusal here leaves an
    // existing file as it was.
    if (!summary) {
        err << "tallyhaven: no saved game to export in " << dataDir.string() << "\n";
        return 1;
    }
    const std::string code = SaveCode::encode(content);
    if (file == "-") {
        // Only the code goes out, with no message about it, so the output can be piped straight
        // into a file or an import.
        out << code << "\n";
    } else {
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << code << "\n";
        // Closed before the test because buffered text may fail only when it is flushed. The same
        // test catches a file that never opened.
        f.close();
        if (!f) {
            err << "tallyhaven: cannot write " << file << "\n";
            return 1;
        }
        out << "wrote the save code of the game (" << summary->describe() << ") to " << file << "\n";
    }
    return 0;
}

int SaveCommands::importSave(const std::string& file) {
    // Copying an empty input sets the fail bit of `buf`, which does no harm: only its text is
    // used, and that is then empty.
    std::stringstream buf;
    if (file == "-") {
        buf << std::cin.rdbuf();
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            err << "tallyhaven: cannot read " << file << "\n";
            return 1;
        }
        buf << in.rdbuf();
    }
    // Decoded in full before the store is opened, so a bad code cannot touch it. decoded.store is
    // used only once the problem is NONE.
    const auto decoded = SaveCode::decode(buf.str());
    if (decoded.problem != SaveCode::Problem::NONE) {
        err << "tallyhaven: " << file << " was not imported: " << refusalOf(decoded.problem)
            << "; nothing changed\n";
        return 1;
    }
    return replaceStore(*decoded.store, "imported " + file);
}

// The order matters: read the current store, keep it as a backup, write the new one, and only then
// thin the backups.
int SaveCommands::replaceStore(const nlohmann::json& replacement, const std::string& what) {
    engine::LocalStore store(dataDir, GameDisplay::NAME_FOR_SAVE);
    engine::StoreBackups backups(engine::BackupShelf::forStore(dataDir, GameDisplay::NAME_FOR_SAVE), clock);
    // A store that is no JSON object at all is moved aside by the read, never lost.
    const auto current = store.read();
    // The end of the closing message. It stays like this only when the read found nothing and
    // moved nothing aside.
    std::string kept = "there was no store to keep";
    if (!store.lastQuarantined().empty())
        kept = "the store it replaced was unreadable and is kept as " + store.lastQuarantined().string();
    if (!current.empty()) {
        // Without a kept copy the write below would destroy the only one, so a failure stops here.
        const auto entry = backups.keepNow(current);
        if (!entry) {
            err << "tallyhaven: the current store could not be kept as a backup; nothing changed\n";
            return 1;
        }
        kept = "the store it replaced is kept as the backup of " + engine::TimeText::utcSecond(entry->time);
    }
    if (!store.write(replacement)) {
        // The store was not replaced, so the backup just made of it is taken back.
        backups.undoLastKept();
        err << "tallyhaven: cannot write the store in " << dataDir.string() << "; nothing changed\n";
        return 1;
    }
    // Thinned only after the write succeeded; done sooner, a failed write could already have cost
    // an older backup.
    backups.thin();
    const auto summary = SaveSummary::of(replacement);
    out << what << " (" << (summary ? summary->describe() : "") << "); " << kept << "\n";
    return 0;
}

}  // namespace tallyhaven::app
