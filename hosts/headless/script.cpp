/*
 * Turns the text of a script into a list of commands, all checked before any is played.
 * loadScript() reads the file and passes its text to parseScript(), which cuts each line into
 * words, finds the first word in the table of shapes() and checks the number of arguments against
 * it. fill() then converts the arguments and relies on that check, since it indexes them without
 * testing the size itself. The first bad line ends the parse with a message and no script.
 */
#include "script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace headless {

namespace {

using Kind = Command::Kind;

// The whole word must be a finite number: "1.5" passes, while "1.5s", "nan" and "1e999" don't.
bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an older value would make a good
    // number fail.
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    return errno == 0 && end == word.c_str() + word.size() && std::isfinite(out);
}

// Splits at the first comma, so "120,80" is (120, 80) and "1,2,3" fails because "2,3" is no
// number. `out` is written only on success.
bool parsePoint(const std::string& word, eng::Vec2& out) {
    const auto comma = word.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    if (!parseNumber(word.substr(0, comma), x) || !parseNumber(word.substr(comma + 1), y)) return false;
    out = {float(x), float(y)};
    return true;
}

// Words split at blanks; a word in double quotes may hold blanks (file names with spaces).
bool tokenize(const std::string& line, std::vector<std::string>& out) {
    size_t i = 0;
    while (i < line.size()) {
        // The cast is needed because isspace is undefined for negative values, which a plain char
        // may hold for bytes of non-ASCII names.
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            // A quote counts only at the start of a word, and there is no escape for one inside.
            // An empty pair gives an empty word; a quote never closed makes the line fail.
            const auto close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            out.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return true;
}

// What a command word stands for and how many arguments it takes, both limits included and the
// word itself not counted.
struct Shape {
    Kind kind;
    int minArgs, maxArgs;
};

// Built once, on the first call. A new command needs an entry here and a case in fill(), and its
// minimum must cover every argument that fill() reads without looking at the size.
const std::unordered_map<std::string, Shape>& shapes() {
    static const std::unordered_map<std::string, Shape> table = {
        {"wait", {Kind::Wait, 1, 1}},
        {"tap", {Kind::Tap, 2, 2}},
        {"down", {Kind::Down, 2, 2}},
        {"move", {Kind::Move, 2, 2}},
        {"up", {Kind::Up, 2, 2}},
        {"drag", {Kind::Drag, 5, 5}},
        {"back", {Kind::Back, 0, 0}},
        {"background", {Kind::Background, 0, 0}},
        {"foreground", {Kind::Foreground, 0, 0}},
        {"shot", {Kind::Shot, 1, 1}},
        {"expect-scene", {Kind::ExpectScene, 1, 1}},
        {"wait-scene", {Kind::WaitScene, 2, 2}},
        {"tap-sprite", {Kind::TapSprite, 1, 2}},
        {"drag-sprite", {Kind::DragSprite, 3, 3}},
        {"wait-sprite", {Kind::WaitSprite, 2, 4}},
        {"tap-if-shown", {Kind::TapIfShown, 2, 4}},
        {"drag-until-shown", {Kind::DragUntilShown, 4, 4}},
        {"points", {Kind::Points, 1, 1}},
        {"monkey", {Kind::Monkey, 1, 64}},
        {"monkey-in", {Kind::MonkeyIn, 2, 64}},
        {"recover", {Kind::Recover, 2, 64}},
        {"quit", {Kind::Quit, 0, 0}},
    };
    return table;
}

// Fills `cmd` from its words; returns an error text, empty when the line is good.
std::string fill(Command& cmd, const std::vector<std::string>& args) {
    std::vector<double> n;
    // Appends to n, so n is indexed from 0 wherever the numbers stand in the line: for wait-scene,
    // numbers(1, 1) puts args[1] into n[0].
    auto numbers = [&](size_t from, size_t count) -> bool {
        for (size_t i = from; i < from + count; ++i) {
            double v;
            if (!parseNumber(args[i], v)) return false;
            n.push_back(v);
        }
        return true;
    };
    switch (cmd.kind) {
        case Kind::Wait:
            // n[0] may be read only after numbers() has succeeded; the order of the two tests
            // ensures that.
            if (!numbers(0, 1) || n[0] < 0) return "expected a time in seconds >= 0";
            cmd.seconds = n[0];
            break;
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (!numbers(0, 2)) return "expected X Y";
            cmd.a = {float(n[0]), float(n[1])};
            break;
        case Kind::Drag:
            if (!numbers(0, 5) || n[4] < 0) return "expected X1 Y1 X2 Y2 S";
            cmd.a = {float(n[0]), float(n[1])};
            cmd.b = {float(n[2]), float(n[3])};
            cmd.seconds = n[4];
            break;
        case Kind::Shot:
            // The name becomes a file in the folder for shots, with ".png" added, so it may not
            // lead to another folder.
            if (args[0].find('/') != std::string::npos || args[0] == "." || args[0] == "..")
                return "a shot name is a plain file name";
            cmd.name = args[0];
            break;
        case Kind::ExpectScene:
            cmd.name = args[0];
            break;
        case Kind::WaitScene:
            if (!numbers(1, 1) || n[0] < 0) return "expected NAME S";
            cmd.name = args[0];
            cmd.seconds = n[0];
            break;
        case Kind::TapSprite:
            cmd.name = args[0];
            if (args.size() == 2) {
                // "2" passes, while "0" and "2.5" are refused. Without this argument the index
                // stays 1, the front-most match.
                if (!numbers(1, 1) || n[0] < 1 || n[0] != std::floor(n[0]))
                    return "N must be a whole number >= 1";
                cmd.index = int(n[0]);
            }
            break;
        case Kind::DragSprite:
            if (!numbers(2, 1) || n[0] < 0) return "expected FILE1 FILE2 S";
            cmd.name = args[0];
            // A word that reads as X,Y is the end point; anything else is taken as a file name. So
            // "10,20" sets b, and "slot.png" sets target and leaves b alone.
            if (!parsePoint(args[1], cmd.b)) cmd.target = args[1];
            cmd.seconds = n[0];
            break;
        case Kind::WaitSprite:
        case Kind::TapIfShown:
            if (!numbers(1, 1) || n[0] < 0) return "expected FILE S [X1,Y1 X2,Y2]";
            cmd.name = args[0];
            cmd.seconds = n[0];
            // The table lets 2 to 4 arguments through, but an area needs both corners, so 3 must
            // be refused here.
            if (args.size() == 3) return "expected FILE S [X1,Y1 X2,Y2]";
            if (args.size() == 4) {
                if (!parsePoint(args[2], cmd.a) || !parsePoint(args[3], cmd.b))
                    return "expected FILE S [X1,Y1 X2,Y2]";
                cmd.area = true;
            }
            break;
        case Kind::DragUntilShown:
            // The points are parsed before numbers(), which reads only the last argument, so the
            // time is again n[0].
            if (!parsePoint(args[1], cmd.a) || !parsePoint(args[2], cmd.b) || !numbers(3, 1) || n[0] < 0)
                return "expected FILE X1,Y1 X2,Y2 S";
            cmd.name = args[0];
            cmd.seconds = n[0];
            break;
        case Kind::Points:
            if (args[0] != "layer" && args[0] != "screen") return "expected layer or screen";
            cmd.layerPoints = args[0] == "layer";
            break;
        case Kind::Monkey:
        case Kind::MonkeyIn:
        case Kind::Recover:
            if (!numbers(0, 1) || n[0] < 0) return "expected a time in seconds >= 0, then scene names";
            cmd.seconds = n[0];
            for (size_t i = 1; i < args.size(); ++i) {
                // Splits the list at the first "via": "60 Menu via close.png ok.png" gives the
                // scene Menu and two ways. For the monkey commands the same word is an ordinary
                // scene name.
                if (cmd.kind == Kind::Recover && args[i] == "via") {
                    cmd.ways.assign(args.begin() + long(i) + 1, args.end());
                    break;
                }
                cmd.scenes.push_back(args[i]);
            }
            // Only a plain monkey may go without scenes. The argument count can't catch "recover
            // 60 via close.png", which has enough words but no scene.
            if (cmd.kind != Kind::Monkey && cmd.scenes.empty()) return "expected scene names";
            break;
        case Kind::Back:
        case Kind::Background:
        case Kind::Foreground:
        case Kind::Quit:
            break;
    }
    return {};
}

}  // namespace

std::optional<Script> parseScript(const std::string& file, const std::string& text, ParseError& error) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const auto hash = raw.find('#');
        // The comment is cut off before quotes are looked at, so a quoted name can't hold a '#'.
        if (hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> tokens;
        if (!tokenize(raw, tokens)) {
            error.message = file + ":" + std::to_string(lineNo) + ": unterminated quote";
            return std::nullopt;
        }
        // Blank and comment lines give no command, but they have been counted, so line numbers in
        // messages match the file.
        if (tokens.empty()) continue;

        const auto it = shapes().find(tokens[0]);
        if (it == shapes().end()) {
            error.message = file + ":" + std::to_string(lineNo) + ": unknown command '" + tokens[0] + "'";
            return std::nullopt;
        }
        const Shape& shape = it->second;
        const std::vector<std::string> args(tokens.begin() + 1, tokens.end());
        if (int(args.size()) < shape.minArgs || int(args.size()) > shape.maxArgs) {
            error.message =
                file + ":" + std::to_string(lineNo) + ": " + tokens[0] + ": wrong number of arguments";
            return std::nullopt;
        }
        Command cmd;
        cmd.kind = shape.kind;
        cmd.line = lineNo;
        // The kind must be set before this call, because fill() chooses by it how to read the
        // arguments.
        const std::string problem = fill(cmd, args);
        if (!problem.empty()) {
            error.message = file + ":" + std::to_string(lineNo) + ": " + tokens[0] + ": " + problem;
            return std::nullopt;
        }
        script.commands.push_back(cmd);
    }
    return script;
}

std::optional<Script> loadScript(const std::string& file, ParseError& error) {
    // Read as raw bytes on every platform; a carriage return left at the end of a line is a blank
    // to tokenize().
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error.message = file + ":0: cannot read the script";
        return std::nullopt;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    return parseScript(file, buf.str(), error);
}

}  // namespace headless
