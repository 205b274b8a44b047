#pragma once

// The asset-gen subcommands. Each takes the arguments after its name (argv[0] is the command name)
// and returns the process exit code: 0 done, 1 the check or generation failed, 2 bad usage.
int runImages(int argc, char** argv);
int runCheck(int argc, char** argv);
int runParticles(int argc, char** argv);
int runSkeletons(int argc, char** argv);
