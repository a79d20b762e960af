// Certaines routines de Qt (remplissage d'image, texte, peinture des widgets)
// rendent la main avec la moitié haute des registres AVX encore occupée. Le
// calcul du modèle, compilé en SSE, paie alors chaque instruction (on a mesuré
// CalculCycle dix fois plus lent). vzeroupper remet cet état à zéro ; on
// l'exécute à chaque retour de Qt vers notre code, si le processeur a l'AVX.
#pragma once

inline void LibereRegistresAvx() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) asm volatile("vzeroupper");
#endif
}
