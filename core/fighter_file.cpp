#include "core/fighter_file.h"

void LoadFighter(Console& con, const std::string& dataPath, Fighter& fighter) {
  (void)con;
  (void)dataPath;
  (void)fighter;
}
