#include <cstdio>
#include <cstdlib>

int main() {
  std::fputs("error while running Corvinalis: the desktop shell is not built yet\n", stderr);
  return 101;
}
