// fontbake — bakes a font file into the glyph atlas and descriptor the game's bitmap fonts load, checks
// a baked font, and draws a preview of one.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BitmapFontDescriptor.h"
#include "CodePointSet.h"
#include "DescriptorChecker.h"
#include "FontBaker.h"
#include "PreviewRenderer.h"
#include "RgbaImage.h"

using namespace tallyhaven::fontbake;

namespace {

// Goes to stdout when help is asked for, and to stderr after the message of a UsageError.
constexpr const char* USAGE = R"(usage:
  fontbake bake --font FILE [--font FILE ...] --size PX --chars LIST --out BASE
                [--face NAME] [--padding PX] [--kerning auto|kern|gpos]
      writes BASE.json and BASE.png; later --font files fill in code points the earlier ones lack
  fontbake check BASE --require LIST [--want LIST]
      fails when BASE.json / BASE.png are inconsistent or lack a required code point;
      lists the wanted code points that are missing
  fontbake preview BASE --text UTF8 --sizes PX[,PX...] --out FILE.png [--zoom N]
      sets the text from the atlas at each pixel size, as the game's renderer draws it;
      --zoom enlarges the result N times without smoothing, to judge small sizes pixel by pixel
LIST is comma-separated code points and ranges: 32-126,0x400-0x45F,U+00AB
)";

// Marks mistakes in the command line as opposed to failures of the work itself; main answers them
// with the usage text and exit code 2 instead of 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options of the form --name VALUE; --font may repeat.
struct Arguments {
    std::string command;
    // The one argument after the command that has no leading dashes; empty when none was given.
    std::string base;
    // Keyed by option name without the dashes. Entries are removed as commands take them, so
    // whatever is left is unknown to the command.
    std::map<std::string, std::string> values;
    // In command-line order, which decides the font that is asked first for a code point.
    std::vector<std::string> fonts;

    // Splits the command line without knowing which options a command has; that is left to take
    // and finish. "bake --font a.ttf --size 32" gives the command "bake", one font and the value
    // "32" under "size".
    static Arguments parse(int argc, char** argv) {
        if (argc < 2) throw UsageError("no command given");
        Arguments a;
        a.command = argv[1];
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            // rfind limited to position 0 tests whether the argument starts with the dashes.
            if (arg.rfind("--", 0) != 0) {
                if (!a.base.empty()) throw UsageError("unexpected argument '" + arg + "'");
                a.base = arg;
                continue;
            }
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            // The next argument is taken as the value whatever it looks like, so values may start
            // with a dash themselves.
            const std::string value = argv[++i];
            if (arg == "--font") {
                a.fonts.push_back(value);
            } else if (!a.values.emplace(arg.substr(2), value).second) {
                // emplace keeps the first value and reports the clash, so a repeated option is an
                // error rather than a silent override.
                throw UsageError(arg + " given twice");
            }
        }
        return a;
    }

    // Hands out an option and removes it, so a second call for the same name finds nothing. An
    // absent option is an error if required, otherwise it yields the fallback.
    std::string take(const std::string& name, const std::string& fallback = {}, bool required = true) {
        const auto it = values.find(name);
        if (it == values.end()) {
            if (required) throw UsageError("--" + name + " is required");
            return fallback;
        }
        // Copied out first, because erasing the entry destroys the string the iterator refers to.
        std::string value = it->second;
        values.erase(it);
        return value;
    }
    std::string optional(const std::string& name, const std::string& fallback = {}) {
        return take(name, fallback, false);
    }
    // Must come after a command has taken all its options, since anything still in the map is
    // reported as unknown. The commands call it before they open or write files, so a mistyped
    // option costs no work.
    void finish() const {
        if (!values.empty()) throw UsageError("unknown option --" + values.begin()->first);
    }
};

// Accepts the text only if the number uses all of it: "12px" stops after 2 of 4 characters and is
// refused. Signs pass, so callers check the range themselves.
int toInt(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text that is no number and a number too large for int both end up in the error below.
        used = 0;
    }
    if (used == 0 || used != text.size()) throw UsageError(what + " is not a whole number: '" + text + "'");
    return value;
}

// Turns the parser's complaint into a UsageError, so a bad list is shown together with the usage
// text.
CodePointSet toSet(const std::string& list) {
    try {
        return CodePointSet::parse(list);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
}

// Binary mode keeps the bytes as they are on disk, with no line-end translation.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Closing flushes the buffer, so a full disk shows up in the stream state tested next; testing
    // before would miss it.
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

std::string listOf(const std::vector<char32_t>& points) {
    std::string text;
    for (char32_t p : points) text += (text.empty() ? "" : ", ") + CodePointSet::describe(p);
    return text;
}

// Reads and checks the options first, then bakes and writes the two output files. Code points
// found in none of the fonts are listed but do not make the command fail.
int bake(Arguments& args) {
    if (args.fonts.empty()) throw UsageError("--font is required");
    FontBaker::Options options;
    options.fontFiles = args.fonts;
    options.size = toInt(args.take("size"), "--size");
    options.chars = toSet(args.take("chars"));
    options.face = args.optional("face");
    // Defaults pass through toInt as text, so given and default values take the same path.
    options.padding = toInt(args.optional("padding", "2"), "--padding");
    const std::string out = args.take("out");
    const std::string kerning = args.optional("kerning", "auto");
    if (kerning == "auto") {
        options.kerning = FontSource::KerningTable::Automatic;
    } else if (kerning == "kern") {
        options.kerning = FontSource::KerningTable::Legacy;
    } else if (kerning == "gpos") {
        options.kerning = FontSource::KerningTable::Gpos;
    } else {
        throw UsageError("--kerning must be auto, kern or gpos");
    }
    if (options.padding < 0 || options.padding > 16) throw UsageError("--padding must be 0..16");
    args.finish();

    const FontBaker::Result result = FontBaker::bake(options);
    writeFile(out + ".json", result.descriptor.toJson());
    result.atlas.savePng(out + ".png");

    const auto& d = result.descriptor;
    std::printf("%s: \"%s\" %d px, %zu glyphs, %zu kerning pairs, atlas %dx%d, lineHeight %d, base %d\n",
                out.c_str(), d.face.c_str(), d.size, d.chars.size(), d.kernings.size(), d.scaleW, d.scaleH,
                d.lineHeight, d.base);
    for (const std::string& note : result.notes) std::printf("  %s\n", note.c_str());
    if (!result.missing.empty())
        std::printf("  not in the font (%zu): %s\n", result.missing.size(), listOf(result.missing).c_str());
    return 0;
}

// Loads a baked pair of files and prints what the checker found. The exit code is 0 only when the
// report is ok, which lets a build script stop on a bad font.
int check(Arguments& args) {
    if (args.base.empty()) throw UsageError("check needs the BASE of a baked font");
    const CodePointSet required = toSet(args.take("require"));
    // Without --want the list holds just the space, code point 32.
    const CodePointSet wanted = toSet(args.optional("want", "32"));
    args.finish();

    const BitmapFontDescriptor font = BitmapFontDescriptor::fromJson(readFile(args.base + ".json"));
    const RgbaImage atlas = RgbaImage::loadPng(args.base + ".png");
    const DescriptorChecker::Report report = DescriptorChecker::check(font, atlas, required, wanted);
    // Findings are the result of this command and go to stdout; stderr is left to errors that stop
    // it.
    for (const std::string& error : report.errors) std::printf("%s: %s\n", args.base.c_str(), error.c_str());
    if (!report.missingRequired.empty())
        std::printf("%s: required but missing (%zu): %s\n", args.base.c_str(), report.missingRequired.size(),
                    listOf(report.missingRequired).c_str());
    if (!report.missingWanted.empty())
        std::printf("%s: wanted, not in the font (%zu): %s\n", args.base.c_str(), report.missingWanted.size(),
                    listOf(report.missingWanted).c_str());
    std::printf("%s: %s (%zu glyphs, %zu kerning pairs, %dx%d)\n", args.base.c_str(),
                report.ok() ? "ok" : "FAILED", font.chars.size(), font.kernings.size(), font.scaleW,
                font.scaleH);
    return report.ok() ? 0 : 1;
}

// Checks the whole command line, then renders the text from the baked files and saves it, enlarged
// if asked.
int preview(Arguments& args) {
    if (args.base.empty()) throw UsageError("preview needs the BASE of a baked font");
    std::u32string text;
    try {
        text = CodePointSet::fromUtf8(args.take("text"));
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
    std::vector<int> sizes;
    const std::string list = args.take("sizes");
    // Cuts the list at its commas. For "16,24" the pieces start at 0 and 3, and start then becomes
    // 6, past the length of 5. The test is <= so that an empty list or a trailing comma yields an
    // empty piece, which toInt refuses.
    for (std::size_t start = 0; start <= list.size();) {
        // find gives npos after the last comma; min turns that into the end of the list.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const int size = toInt(list.substr(start, comma - start), "--sizes");
        // The lower bound also keeps zero and negative sizes out of the renderer's scale.
        if (size < 4 || size > 512) throw UsageError("preview sizes must be 4..512 px");
        sizes.push_back(size);
        start = comma + 1;
    }
    const std::string out = args.take("out");
    const int zoom = toInt(args.optional("zoom", "1"), "--zoom");
    if (zoom < 1 || zoom > 16) throw UsageError("--zoom must be 1..16");
    args.finish();

    const BitmapFontDescriptor font = BitmapFontDescriptor::fromJson(readFile(args.base + ".json"));
    const RgbaImage atlas = RgbaImage::loadPng(args.base + ".png");
    const RgbaImage picture = PreviewRenderer(font, atlas).render(text, sizes);
    if (zoom == 1) {
        picture.savePng(out);
    } else {
        // Integer division repeats each source pixel as a zoom by zoom block: at zoom 3, columns 3
        // to 5 all copy column 1.
        RgbaImage enlarged(picture.width() * zoom, picture.height() * zoom);
        for (int y = 0; y < enlarged.height(); ++y)
            for (int x = 0; x < enlarged.width(); ++x)
                std::copy_n(picture.pixel(x / zoom, y / zoom), 4, enlarged.pixel(x, y));
        enlarged.savePng(out);
    }
    std::printf("%s: preview written\n", out.c_str());
    return 0;
}

}  // namespace

// Runs one command and turns its outcome into the exit code: 0 for success, 1 for a failed check
// or a runtime error, 2 for a wrong command line.
int main(int argc, char** argv) {
    try {
        Arguments args = Arguments::parse(argc, argv);
        if (args.command == "bake") return bake(args);
        if (args.command == "check") return check(args);
        if (args.command == "preview") return preview(args);
        if (args.command == "--help" || args.command == "help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        throw UsageError("unknown command '" + args.command + "'");
    } catch (const UsageError& error) {
        std::fprintf(stderr, "fontbake: %s\n%s", error.what(), USAGE);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fontbake: %s\n", error.what());
        return 1;
    }
}
