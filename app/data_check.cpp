#include "app/data_check.h"

int RunCheck(const std::string& path, std::ostream& out, std::ostream& err) {
  (void)path;
  (void)out;
  err << "brawlomatic: --check is not built yet\n";
  return 2;
}
