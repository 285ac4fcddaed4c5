#pragma once

class StreamAddressError;

// A stream whose record from the provider cannot make an address is not
// played: the debug log says why, and a notice tells the user.
void reportRefusedStream(const StreamAddressError &error);
