// The packer's whole run, behind its main so the tests run it as a user would.
#pragma once

// qzdpack [-v VERSION] [-k KEY] [--fallback-key] [--store] FOLDER OUTPUT
// 0 when OUTPUT now holds the whole new archive; 1 when anything failed, said on standard error
// with the file or folder it concerns, OUTPUT then left as it was; 2 for a wrong command line.
int RunQzdpack(int argc, char** argv);
