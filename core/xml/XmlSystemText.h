#pragma once
// Puts the platform's code-page conversion back in place after a caller installed others.
// (It is in place from the first use without this call.)
void InstallSystemTextConversion();
