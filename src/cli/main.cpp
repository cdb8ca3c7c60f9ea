#include "cli/Cli.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Whatever escapes a command is reported as a failure, never as an abort.
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        return sorabito::cli::runCli(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "sorabito-l6-cli: 予期しないエラーで終了しました: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "sorabito-l6-cli: 予期しないエラーで終了しました\n";
    }
    return 1;
}
