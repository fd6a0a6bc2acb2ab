#include "run_game.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../temporary_folder.h"
#include "run_game_system.h"

namespace quarlton::e2e {

namespace fs = std::filesystem;

namespace {

const char* const kOwnVariables[] = {
    "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "QUARLTON_SCRIPT=", "QUARLTON_TIME="};

bool sameName(const std::string& variable, const std::string& setting) {
    const size_t equals = setting.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("not NAME=value: " + setting);
    return variable.compare(0, equals + 1, setting, 0, equals + 1) == 0;
}

// The test's environment without the variables the run sets itself.
std::vector<std::string> childEnvironment(const GameRunOptions& options) {
    std::vector<std::string> env;
    for (const std::string& variable : system::environment()) {
        bool own = false;
        for (const char* name : kOwnVariables)
            if (variable.compare(0, std::strlen(name), name) == 0) own = true;
        for (const std::string& setting : options.environment)
            if (sameName(variable, setting)) own = true;
        for (const std::string& name : options.unset)
            if (sameName(variable, name + "=")) own = true;
        if (!own) env.push_back(variable);
    }
    if (options.dummyVideo) env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    env.emplace_back("QUARLTON_SCRIPT=" + options.script);
    if (!options.time.empty()) env.emplace_back("QUARLTON_TIME=" + options.time);
    env.insert(env.end(), options.environment.begin(), options.environment.end());
    return env;
}

}  // namespace

GameRun::GameRun(const GameRunOptions& options) {
    folder_ = testing::makeTemporaryFolder("quarlton-e2e-") / "run";
    fs::create_directory(folder_);
    run(options);
}

GameRun::~GameRun() { testing::removeFolder(folder_.parent_path()); }

// The files the program keeps beside itself.
const char* const kDataFiles[] = {"QUARLTON.LBR", "QUARLTON.SCR"};

void GameRun::run(const GameRunOptions& options) {
    fs::path program = options.program.empty() ? fs::path(QUARLTON_BINARY) : options.program;
    if (options.copyProgram) {
        const fs::path to = folder_ / options.programFolder;
        fs::create_directories(to);
        fs::path copy = to / program.filename();
        fs::copy_file(program, copy);
        fs::permissions(copy, fs::status(program).permissions());
        for (const char* name : kDataFiles)
            if (options.copyDataFiles && fs::exists(program.parent_path() / name))
                fs::copy_file(program.parent_path() / name, to / name);
        program = copy;
    }
    for (const auto& [name, contents] : options.files)
        std::ofstream(folder_ / name, std::ios::binary) << contents;
    if (options.asOrdinaryUser) system::handOver(folder_);
    if (options.prepare) options.prepare(folder_);

    Start start;
    // A name with a folder part is started as it stands (a link, say).
    start.program =
        options.startAs.find('/') == std::string::npos ? program : folder_ / options.startAs;
    start.searchPath = !options.startAs.empty() && options.startAs.find('/') == std::string::npos;
    start.args.push_back(options.startAs.empty() ? program.string() : options.startAs);
    start.args.insert(start.args.end(), options.args.begin(), options.args.end());
    start.environment = childEnvironment(options);
    start.folder = folder_;
    start.errorFile = folder_.parent_path() / "stderr.txt";
    start.timeoutSeconds = options.timeoutSeconds;
    start.asOrdinaryUser = options.asOrdinaryUser;
    system::run(start, *this);
    errorOutput = readFileBytes(start.errorFile);
}

bool readPng(const fs::path& path, PngPicture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] =
            uint32_t{bytes[3 * i]} << 16 | uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
    return true;
}

std::string readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quarlton::e2e
