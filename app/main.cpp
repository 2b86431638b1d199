#include <cstdio>

int main() {
  std::puts("Brawlomatic");
  return 0;
}
