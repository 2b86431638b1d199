// Runs a program and writes down how it ended, which its exit status alone
// cannot tell: "signal N" when a signal ended it (as a game that gives the
// terminal back and then dies by the signal that stopped it), "exit N" when it
// exited, even with 128 + N. Its own status is the shell's for the same end.
//   how_it_ended <file> <program> [arguments...]
// The terminal's Ctrl+C and Ctrl+\ reach it with the program: it ignores them,
// the program (started with every signal at its default) does not.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: how_it_ended <file> <program> [arguments...]\n", stderr);
    return 2;
  }
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGQUIT, SIG_IGN);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("how_it_ended: fork");
    return 2;
  }
  if (child == 0) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGQUIT, SIG_DFL);
    execvp(argv[2], argv + 2);
    std::perror("how_it_ended: exec");
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr) {
    std::perror("how_it_ended: the file to write");
    return 2;
  }
  int code = 0;
  if (WIFSIGNALED(status)) {
    std::fprintf(file, "signal %d\n", WTERMSIG(status));
    code = 128 + WTERMSIG(status);
  } else {
    std::fprintf(file, "exit %d\n", WEXITSTATUS(status));
    code = WEXITSTATUS(status);
  }
  std::fclose(file);
  return code;
}
