#!/usr/bin/python3
"""Reference places for tests/precise/chain_test.cpp, made with python3-erfa.

The observer's chain without propagation: heliocentric elements of J2000
at the date itself, the object where the light left it (two-body over the
light time), seen from the Earth of eraEpv00: the astrometric place (ICRS)
and the apparent place (eraLd, eraAb, eraPnm06a: true equator and equinox
of the date). Run with /usr/bin/python3 (python3-erfa); it prints the rows
the test embeds. Written apart from the C++ code: its own Kepler solver and
its own element conversion.
"""
import math

import erfa
import numpy as np

K = 0.01720209895
GM = K * K
C = 173.1446326846693  # AU/day
EPS = math.radians(84381.448 / 3600)
J2000 = 2451545.0


def rot_x(v, a):
    c, s = math.cos(a), math.sin(a)
    return np.array([v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]])


def elements_to_state(a, e, i, node, w, m):
    """Heliocentric equatorial J2000 state of an ellipse, mean anomaly m (deg)."""
    m = math.radians(math.remainder(m, 360))
    E = m if e < 0.8 else math.pi
    for _ in range(100):
        d = (E - e * math.sin(E) - m) / (1 - e * math.cos(E))
        E -= d
        if abs(d) < 1e-15:
            break
    n = K / a ** 1.5
    x = a * (math.cos(E) - e)
    y = a * math.sqrt(1 - e * e) * math.sin(E)
    rdot = a * n / (1 - e * math.cos(E))
    vx = -rdot * math.sin(E)
    vy = rdot * math.sqrt(1 - e * e) * math.cos(E)
    # Rz(node) Rx(i) Rz(w) applied to the plane of the orbit.
    def orient(px, py):
        v = np.array([px, py, 0.0])
        cw, sw = math.cos(math.radians(w)), math.sin(math.radians(w))
        v = np.array([cw * v[0] - sw * v[1], sw * v[0] + cw * v[1], 0.0])
        v = rot_x(v, math.radians(i))
        cn, sn = math.cos(math.radians(node)), math.sin(math.radians(node))
        v = np.array([cn * v[0] - sn * v[1], sn * v[0] + cn * v[1], v[2]])
        return rot_x(v, EPS)
    return orient(x, y), orient(vx, vy)


def state_to_elements(r, v):
    """Ecliptic elements (a, e, i, node, w, M) of an equatorial state."""
    r = rot_x(r, -EPS)
    v = rot_x(v, -EPS)
    h = np.cross(r, v)
    rn = np.linalg.norm(r)
    ev = np.cross(v, h) / GM - r / rn
    e = np.linalg.norm(ev)
    a = 1 / (2 / rn - v.dot(v) / GM)
    i = math.degrees(math.acos(h[2] / np.linalg.norm(h)))
    node = math.degrees(math.atan2(h[0], -h[1])) % 360
    nvec = np.array([math.cos(math.radians(node)), math.sin(math.radians(node)), 0.0])
    w = math.degrees(math.atan2(np.cross(nvec, ev).dot(h) / np.linalg.norm(h), nvec.dot(ev))) % 360
    nu = math.atan2(np.cross(ev, r).dot(h) / np.linalg.norm(h), ev.dot(r))
    E = 2 * math.atan(math.sqrt((1 - e) / (1 + e)) * math.tan(nu / 2))
    M = math.degrees(E - e * math.sin(E)) % 360
    return a, e, i, node, w, M


def tt_of_utc(utc):
    y, mo, d, f = erfa.jd2cal(utc, 0.0)
    return utc + (erfa.dat(y, mo, d, f) + 32.184) / 86400


def place(el, utc):
    a, e, i, node, w, m0 = el
    tt = tt_of_utc(utc)
    pvh, pvb = erfa.epv00(J2000, tt - J2000)
    eh, ev_, eb, evb = pvh['p'], pvh['v'], pvb['p'], pvb['v']
    sun_b, sun_v = eb - eh, evb - ev_
    n = math.degrees(K / a ** 1.5)
    tau = 0.0
    for _ in range(20):
        r, _v = elements_to_state(a, e, i, node, w, m0 - n * tau)
        p = r + (sun_b - tau * sun_v) - eb
        new = np.linalg.norm(p) / C
        if abs(new - tau) < 1e-14:
            tau = new
            break
        tau = new
    r, _v = elements_to_state(a, e, i, node, w, m0 - n * tau)
    p = r + (sun_b - tau * sun_v) - eb
    delta = np.linalg.norm(p)
    u = p / delta
    ra, dec = erfa.c2s(u)
    # Apparent: deflection, aberration, the true equator and equinox.
    fs = eb - sun_b
    em = np.linalg.norm(fs)
    q = r / np.linalg.norm(r)
    d = erfa.ld(1.0, u, q, fs / em, em, 1e-9)
    vv = evb / C
    ab = erfa.ab(d, vv, em, math.sqrt(1 - vv.dot(vv)))
    app = erfa.pnm06a(J2000, tt - J2000) @ ab
    ra2, dec2 = erfa.c2s(app)
    sun = -eh
    elong = math.degrees(math.acos(p.dot(sun) / delta / np.linalg.norm(sun)))
    phase = math.degrees(math.acos(r.dot(p) / delta / np.linalg.norm(r)))
    return (math.degrees(erfa.anp(ra)), math.degrees(dec), math.degrees(erfa.anp(ra2)),
            math.degrees(dec2), delta, np.linalg.norm(r), elong, phase, tau)


def row(name, el, utc):
    vals = place(el, utc)
    print(f'    {{"{name}", {utc!r}, {{{", ".join(repr(x) for x in el)}}},')
    print(f'     {{{", ".join(repr(float(x)) for x in vals)}}}}},')


# (1) Ceres, MPCORB line of epoch 2026 June 9 (K2669), at its epoch 0h TT.
ceres = (2.7655526, 0.0796923, 10.58803, 80.24863, 73.29420, 274.41935)
utc_ceres = 2461200.5 - 69.184 / 86400
row("(1) Ceres", ceres, utc_ceres)
# The same object on a UTC date of the table, its elements moved there on
# the two-body orbit (the chain takes the elements at the date).
# A near-Earth object placed 0.05 AU from the Earth on 2026 March 1 0h UTC:
# the Earth's heliocentric state plus an offset, turned into elements.
utc = 2461100.5
tt = tt_of_utc(utc)
pvh, _ = erfa.epv00(J2000, tt - J2000)
offset = np.array([0.03, -0.035, 0.0158])
offset *= 0.05 / np.linalg.norm(offset)
vel = pvh['v'] + np.array([0.004, 0.002, -0.003])
near = state_to_elements(pvh['p'] + offset, vel)
row("near-Earth", near, utc)

# For tests/precise/propagation_test.cpp (no place computed): an orbit of
# perihelion 1.75 AU (of the fixed step), at its aphelion 0.1 AU outside
# Jupiter on 2025-04-16 (TT).
tc = 2460781.5
jupiter = erfa.plan94(J2000, tc - J2000, 5)
jp, jv = jupiter['p'], jupiter['v']
u = jp / np.linalg.norm(jp)
r = jp + 0.1 * u
rn = np.linalg.norm(r)
tangent = jv - jv.dot(u) * u
tangent /= np.linalg.norm(tangent)
a = (rn + 1.75) / 2
v = math.sqrt(GM * (2 / rn - 1 / a)) * tangent
print("near Jupiter", tc, repr(state_to_elements(r, v)))
