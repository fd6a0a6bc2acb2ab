#include "temporary_folder.h"

namespace quarlton::testing {

void removeFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace quarlton::testing
