// Certaines routines de Qt (remplissage d'image, texte, peinture des widgets)
// rendent la main avec la moitié haute des registres AVX encore occupée. Le
// calcul du modèle, compilé en SSE, paie alors chaque instruction (on a mesuré
// CalculCycle dix fois plus lent). vzeroupper remet cet état à zéro ; on
// l'exécute à chaque retour de Qt vers notre code, si le processeur a l'AVX.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// L'intrinsèque, plutôt qu'une instruction écrite à la main, dit au
// compilateur que les moitiés hautes sont perdues, même s'il compile en AVX.
__attribute__((target("avx"))) inline void VideMoitiesHautesAvx() {
    _mm256_zeroupper();
}

inline void LibereRegistresAvx() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) VideMoitiesHautesAvx();
}
#else
inline void LibereRegistresAvx() {}
#endif
