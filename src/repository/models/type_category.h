#pragma once

// The three sections of the catalogue.
enum class TypeCategory { live, movies, series };
