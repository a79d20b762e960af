// CadreFenetre : le cadre que le système ajoute autour d'une fenêtre, tel que
// la maquette le compte, pour tirer la zone cliente de ses tailles
// extérieures.
#pragma once

// Les tailles extérieures de la maquette (120 points par pouce) comptent une
// barre de titre de 30 pixels et des bords de 4 : la zone cliente en est
// retirée.
inline constexpr int BordFenetre = 4;
inline constexpr int BarreDeTitre = 30;
