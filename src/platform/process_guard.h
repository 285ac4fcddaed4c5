#pragma once

// Keeps what the process holds in memory (passwords, the storage key) out of
// core dumps and away from other processes of the same user (ptrace,
// /proc/<pid>/mem). False when the system refused.
bool forbidCoreDumps();
