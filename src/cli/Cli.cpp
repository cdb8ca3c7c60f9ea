/*
 * Turns the argument list into one command run and an exit status. parseLine sorts the arguments
 * into shared options, the command, its own options and its positional arguments, checking names
 * against commandTable(). runCli then answers a request for help, checks the argument count,
 * settles the data folder and hands everything to a CommandContext for the command. Faults travel
 * as UsageError or CommandError and become text on `err` and a status only at the end of runCli.
 */
#include "cli/Cli.h"

#include "base/SystemErrorText.h"
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace sorabito::cli {

namespace {

constexpr const char* kProgram = "sorabito-l6-cli";

// Returns a pointer into the table, or null for an unknown name. ParsedLine holds on to that
// pointer, so the table must live until the command has finished.
const CommandSpec* findCommand(const std::string& name) {
    const auto& table = commandTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const CommandSpec& c) { return c.name == name; });
    return it == table.end() ? nullptr : &*it;
}

void printToolUsage(std::ostream& out) {
    out << "使い方: " << kProgram << " [--dir DIR] [--db FILE] COMMAND [OPTIONS] [--json]\n\n"
        << "共通オプション:\n"
        << "  --dir DIR   Loto6data_all.csv・SorabitoL6_history.csv・SorabitoL6.ini のあるフォルダ"
           " (既定: 実行ファイルのフォルダ、\n"
           "              書き込めないときは ~/.local/share/sorabito-l6、XDG_DATA_HOME があればその下)\n"
        << "  --db FILE   当せんデータをこのファイルから読む\n"
        << "  --json      結果を JSON (UTF-8) で標準出力に書く\n"
        << "  --help      この説明を表示する (COMMAND --help でコマンドごとの説明)\n\n"
        << "コマンド:\n";
    for (const auto& command : commandTable()) {
        // Lines the summaries up 14 columns after the start of the name: a name of 8 characters
        // gets 6 spaces. Capping the length at 13 leaves one space after a longer name and keeps
        // the unsigned subtraction from wrapping.
        out << "  " << command.name << std::string(14 - std::min<std::size_t>(command.name.size(), 13), ' ')
            << command.summary << '\n';
    }
    out << "\n終了コード: 0 成功、1 実行できなかった (理由は標準エラー)、2 使い方の誤り\n";
}

void printCommandUsage(std::ostream& out, const CommandSpec& command) {
    out << "使い方: " << kProgram << " [--dir DIR] [--db FILE] " << command.name;
    for (const auto& option : command.options) {
        out << " [--" << option.name << (option.value.empty() ? "" : " " + option.value) << ']';
    }
    if (!command.arguments.empty()) {
        out << ' ' << command.arguments;
    }
    out << " [--json]\n\n" << command.summary << '\n';
    if (!command.options.empty()) {
        out << "\nオプション:\n";
        for (const auto& option : command.options) {
            const std::string head = "--" + option.name + (option.value.empty() ? "" : " " + option.value);
            // The help text starts 24 columns after the head, so "--seed N" with its 8 characters
            // gets 16 spaces. A head of 24 or more gets a single space.
            out << "  " << head << std::string(head.size() < 24 ? 24 - head.size() : 1, ' ') << option.help << '\n';
        }
    }
}

// What the arguments said, before anything is checked against the disk. `command` points into the
// command table and stays null until a command word is met; `options` holds only the command's own
// options, not the shared ones.
struct ParsedLine {
    std::optional<std::string> folder;
    std::optional<std::string> databaseFile;
    bool json = false;
    bool help = false;
    const CommandSpec* command = nullptr;
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
};

// Splits "--name=value" and takes a missing value from the next argument.
ParsedLine parseLine(const std::vector<std::string>& args) {
    ParsedLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The command known so far goes into each error, so that the usage shown with it is that
        // command's. Before the command word it is empty, which selects the general usage.
        const std::string where = line.command ? line.command->name : std::string();
        // An empty argument and a lone "-" count as plain words. The first plain word must name
        // the command; later ones are its positional arguments.
        if (arg.size() < 2 || arg[0] != '-') {
            if (!line.command) {
                line.command = findCommand(arg);
                if (!line.command) {
                    throw UsageError{"不明なコマンドです: " + arg, ""};
                }
            } else {
                line.positional.push_back(arg);
            }
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        // Of the arguments with a single dash only -h has a meaning, so "-5" on its own ends here
        // and is not taken as a positional argument.
        if (arg.rfind("--", 0) != 0) {
            throw UsageError{"不明なオプションです: " + arg, where};
        }
        const std::size_t equals = arg.find('=');
        // For "--seed=5" the equals sign is at 6, so 4 characters from index 2 give "seed", and
        // the rest after the sign is the value. "--seed=" gives an empty value, which still counts
        // as given.
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        }
        // Shared options may stand on either side of the command word. A command's own options are
        // recognised only after it, because their list comes from the command already found.
        const bool global = name == "dir" || name == "db" || name == "json";
        const OptionSpec* spec = nullptr;
        if (!global && line.command) {
            for (const auto& option : line.command->options) {
                if (option.name == name) {
                    spec = &option;
                }
            }
        }
        if (!global && !spec) {
            throw UsageError{"不明なオプションです: --" + name, where};
        }
        const bool takesValue = global ? name != "json" : !spec->value.empty();
        if (!takesValue) {
            if (value) {
                throw UsageError{"--" + name + " は値をとりません", where};
            }
        } else if (!value) {
            if (i + 1 >= args.size()) {
                throw UsageError{"--" + name + " の値がありません", where};
            }
            // The next argument is taken as it stands, even when it starts with a dash: "--seed
            // -5" gives seed the value "-5". The increment keeps it from being read again as an
            // argument.
            value = args[++i];
        }
        if (name == "dir") {
            line.folder = *value;
        } else if (name == "db") {
            line.databaseFile = *value;
        } else if (name == "json") {
            line.json = true;
        } else {
            // A repeated option keeps its last value, as --dir and --db do. An option that takes
            // no value is stored as an empty string, so its presence is what counts.
            line.options[name] = value.value_or("");
        }
    }
    return line;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        ParsedLine line;
        try {
            line = parseLine(args);
        } catch (const UsageError& e) {
            // --help anywhere wins over a fault elsewhere on the line.
            if (std::find(args.begin(), args.end(), "--help") == args.end() &&
                std::find(args.begin(), args.end(), "-h") == args.end()) {
                throw;
            }
            // The throw left `line` unfilled, so the command to explain comes from the error
            // itself.
            const CommandSpec* command = e.command.empty() ? nullptr : findCommand(e.command);
            command ? printCommandUsage(out, *command) : printToolUsage(out);
            return 0;
        }
        // Comes before the check for a missing command, so that --help alone prints the general
        // usage with status 0.
        if (line.help) {
            line.command ? printCommandUsage(out, *line.command) : printToolUsage(out);
            return 0;
        }
        if (!line.command) {
            throw UsageError{"コマンドを指定してください", ""};
        }
        const CommandSpec& command = *line.command;
        if (line.positional.size() < command.minPositional || line.positional.size() > command.maxPositional) {
            // A command with an empty `arguments` text must have minPositional 0: front() is
            // reached here and needs at least one surplus argument.
            throw UsageError{command.arguments.empty() ? "余分な引数があります: " + line.positional.front()
                                                       : "引数は " + command.arguments + " です",
                             command.name};
        }
        if (line.folder) {
            // A name too long, a loop of links or a folder without permission: said with its cause, never thrown.
            std::error_code error;
            const bool folder = std::filesystem::is_directory(*line.folder, error);
            // A missing folder is let through to the next test, which has a plainer message for
            // it.
            if (error && error != std::errc::no_such_file_or_directory) {
                err << "フォルダを開けませんでした: " << *line.folder << "\n理由: " << systemErrorText(error.value())
                    << '\n';
                return 1;
            }
            if (!folder) {
                err << "フォルダがありません: " << *line.folder << '\n';
                return 1;
            }
        }
        std::string folder;
        if (line.folder) {
            folder = *line.folder;
        } else {
            // Nothing is created outside a sane home; a folder open to other users is used after a warning.
            const DataFolder data = locateDataFolder();
            if (!data.error.empty()) {
                err << data.error << '\n';
                return 1;
            }
            if (!data.warning.empty())
                err << data.warning << '\n';
            folder = data.folder.string();
        }
        // `command` refers to the table and not to `line`, so it stays usable after the moves. The
        // folder has been settled by now, either from --dir or by locateDataFolder().
        CommandContext ctx(command.name, std::move(folder), line.databaseFile, line.json, std::move(line.options),
                           std::move(line.positional), out, err);
        // Said once, ahead of anything the command says; the command goes on with the defaults.
        if (const auto fault = settingsFileFault(ctx.session().settingsPath()))
            err << unreadableSettingsMessage(ctx.session().settingsPath(), *fault) << '\n';
        return command.run(ctx);
    } catch (const UsageError& e) {
        // The message and the usage both go to `err`, so standard output stays free for results.
        err << kProgram << ": " << e.message << "\n\n";
        const CommandSpec* command = e.command.empty() ? nullptr : findCommand(e.command);
        command ? printCommandUsage(err, *command) : printToolUsage(err);
        return 2;
    } catch (const CommandError& e) {
        err << e.message << '\n';
        return 1;
    }
}

} // namespace sorabito::cli
