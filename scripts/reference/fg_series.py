#!/usr/bin/env python3
"""Lagrange's f and g series of the two-body motion and a bound on their tail.

With u = GM/r^3, p = r.v/r^2, q = v.v/r^2 - u at the start, the n-th time
derivative of the position is F_n r0 + G_n v0, where F_0 = 1, G_0 = 0 and
F_{n+1} = dF_n/dt - u G_n, G_{n+1} = F_n + dG_n/dt (the derivatives along the
motion: du/dt = -3 u p, dp/dt = q - 2 p^2, dq/dt = -p (u + 2 q)).

Prints F_n/n! and G_n/n! (the coefficients src/precise/orbit.cpp uses, up to
n = 8), then for each n the sums of the absolute values of their
coefficients, A_n and B_n: with w >= sqrt(u), w >= |v|/r (so w >= |p| and
w^2 >= |q|) and e = w |dt|, |F_n dt^n / n!| <= A_n e^n and
|G_n dt^n / n!| |v0| <= B_n e^n r0, and the ratios of successive sums.

Needs sympy (Debian's python3-sympy); it takes some minutes for 30
orders.
"""
import sys

import sympy as sp

u, p, q = sp.symbols("u p q")


def along(x):
    return sp.expand(sp.diff(x, u) * (-3 * u * p) + sp.diff(x, p) * (q - 2 * p**2) +
                     sp.diff(x, q) * (-p * (u + 2 * q)))


def absolute_sum(x):
    return 0 if x == 0 else sum(abs(c) for c in sp.Poly(x, u, p, q).coeffs())


orders = int(sys.argv[1]) if len(sys.argv) > 1 else 30
F, G = [sp.Integer(1)], [sp.Integer(0)]
for n in range(orders):
    F.append(sp.expand(along(F[n]) - u * G[n]))
    G.append(sp.expand(F[n] + along(G[n])))
for n in range(2, 9):
    print(f"{n}: F/n! = {sp.factor(F[n] / sp.factorial(n))}")
    print(f"{n}: G/n! = {sp.factor(G[n] / sp.factorial(n))}")
previous = None
for n in range(1, orders + 1):
    total = (absolute_sum(F[n]) + absolute_sum(G[n])) / sp.factorial(n)
    ratio = "" if previous is None else f"  ratio {float(total / previous):.4f}"
    print(f"n {n:2d}: A_n + B_n = {float(total):.6g}{ratio}")
    previous = total
