#pragma once

// The sign-in client: checks an account with the provider and stores it. Holds no state.
class AuthApi
{};
