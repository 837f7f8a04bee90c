/*
 * Registers, during static initialization, a loader that turns .json and .txt files into TextAsset
 * objects.
 */
#include "engine/content/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentLog.h"
#include "engine/content/Resources.h"

namespace engine {
namespace {
std::shared_ptr<Resource> LoadText(const std::filesystem::path& file, const std::string&) {
    // Binary mode keeps line endings as they are on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        content::ReportProblem(file.string() + ": cannot be read");
        return nullptr;
    }
    std::ostringstream buffer;
    // An empty file sets failbit on the buffer only, yielding empty text, not null.
    buffer << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->text = buffer.str();
    return asset;
}

const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<TextAsset>({".json", ".txt"}, LoadText);
    return true;
}();
}  // namespace
}  // namespace engine
