// --link FILE: the share link's fragment for a recording or a fighter file,
// to be put after the address of wherever the page is served.
#pragma once

#include <ostream>
#include <string>

// Writes the fragment ("#replay=..." or "#fighters=...") and a line end to
// `out`, or what is wrong with the file to `err`; returns the exit status.
int RunLinkCommand(const std::string& path, std::ostream& out, std::ostream& err);
